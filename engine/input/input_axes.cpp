/*
 * Looks axis and button names up in two fixed tables and answers from the current RawInput key
 * state, keeping no input state of its own. A linear search finds the entry, then its keys are
 * tested with the RawInput function for held, pressed or released. Unknown names read as 0 or
 * false and are logged.
 */
#include "engine/input/input_axes.h"

#include <set>
#include <vector>

#include "engine/core/log.h"

namespace ae {
namespace {

struct AxisDef {
    const char* name;
    std::vector<Key> negative, positive;
};
struct ButtonDef {
    const char* name;
    std::vector<Key> keys;
};

const std::vector<AxisDef>& Axes() {
    static const std::vector<AxisDef> axes = {
        {"Horizontal", {Key::A, Key::Left}, {Key::D, Key::Right}},
        {"Vertical", {Key::S, Key::Down}, {Key::W, Key::Up}},
    };
    return axes;
}

const std::vector<ButtonDef>& Buttons() {
    static const std::vector<ButtonDef> buttons = {{"Jump", {Key::Space}}};
    return buttons;
}

// The set keeps kind and name together, so each pair is logged once however often it is polled,
// and the same name can still be reported both as a button and as an axis.
void WarnOnce(const std::string& what, const std::string& name) {
    static std::set<std::string> warned;
    if (warned.insert(what + name).second) Log::Warn(Str("Input: no ", what, " named '", name, "'"));
}

bool Any(const std::vector<Key>& keys, bool (*test)(Key)) {
    for (Key k : keys)
        if (test(k)) return true;
    return false;
}

const ButtonDef* FindButton(const std::string& name) {
    for (auto& b : Buttons())
        if (name == b.name) return &b;
    WarnOnce("button", name);
    return nullptr;
}

}  // namespace

float InputAxes::GetAxis(const std::string& name) {
    for (auto& a : Axes())
        if (name == a.name) {
            // Each side counts once: A with Left gives -1, while A with Right gives 0.
            float v = 0;
            if (Any(a.positive, RawInput::GetKey)) v += 1;
            if (Any(a.negative, RawInput::GetKey)) v -= 1;
            return v;
        }
    WarnOnce("axis", name);
    return 0;
}

bool InputAxes::GetButton(const std::string& name) {
    auto* b = FindButton(name);
    return b && Any(b->keys, RawInput::GetKey);
}

bool InputAxes::GetButtonDown(const std::string& name) {
    auto* b = FindButton(name);
    return b && Any(b->keys, RawInput::GetKeyDown);
}

bool InputAxes::GetButtonUp(const std::string& name) {
    auto* b = FindButton(name);
    return b && Any(b->keys, RawInput::GetKeyUp);
}

// Asks without logging, unlike GetAxis.
bool InputAxes::HasAxis(const std::string& name) {
    for (auto& a : Axes())
        if (name == a.name) return true;
    return false;
}

bool InputAxes::HasButton(const std::string& name) {
    for (auto& b : Buttons())
        if (name == b.name) return true;
    return false;
}

}  // namespace ae
