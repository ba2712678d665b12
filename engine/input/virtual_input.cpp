/*
 * Turns the mouse, fingers and a script into named button states and joystick values once per
 * frame, in the input phase. Controls register themselves when enabled and drop out when disabled.
 * Update runs the script, lets held controls follow or release their pointer, gives new presses to
 * the topmost control, and then derives the button edges and joystick values that the getters
 * return until the next Update. The keyboard comes in only through the fallback methods.
 */
#include "engine/input/virtual_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input_axes.h"
#include "engine/input/raw_input.h"
#include "engine/input/virtual_controls.h"

namespace ae {
namespace {
// The mouse shares one id space with the fingers; this id differs from kNoPointer, which marks a
// free control.
constexpr int kMousePointer = -1;
}

// ---- ScriptedInput

void ScriptedInput::SetButton(const std::string& name, bool held) { held_[name] = held; }
// Counts as held in the next Update only, so the button reads down in that frame and up in the
// following one, unless something else holds it.
void ScriptedInput::Tap(const std::string& name) { taps_.insert(name); }
void ScriptedInput::SetJoystick(const std::string& name, Vec2 axes) {
    // Each axis is clamped separately, so a script can set (1, 1), which is longer than a joystick
    // control's value can get. The value stays until it is set again or cleared.
    sticks_[name] = {std::clamp(axes.x, -1.f, 1.f), std::clamp(axes.y, -1.f, 1.f)};
}
void ScriptedInput::SetScript(std::function<void(std::uint64_t, ScriptedInput&)> script) { script_ = std::move(script); }
void ScriptedInput::Clear() {
    held_.clear();
    taps_.clear();
    sticks_.clear();
    script_ = nullptr;
}

// ---- VirtualInput

const std::vector<std::string>& VirtualInput::KnownButtons() {
    static const std::vector<std::string> names = {"BtnAttack", "BtnDefense", "BtnFlash",     "BtnBuff",
                                                   "BtnSkill1", "BtnSkill2",  "BtnSkill3", "BtnTransform"};
    return names;
}

VirtualInput::VirtualInput(World& world) : world_(world) {
    // Creates the known names up front, so that reading them before a control exists gives false
    // without a warning.
    for (auto& n : KnownButtons()) buttons_[n];
    sticks_[kJoystickMove];
    system_ = world_.AddSystem(Phase::Input, 0, [this] { Update(); });
}

VirtualInput::~VirtualInput() {
    world_.RemoveSystem(system_);
    // Controls can outlive this module, and no Update would follow their pointers any more.
    for (auto* c : controls_) c->pointer_ = VirtualControl::kNoPointer;
}

VirtualInput& VirtualInput::Current() { return World::Current().Module<VirtualInput>(); }

// Buttons and joysticks share warned_, so a name is logged once in total, whichever kind was asked
// for first.
const VirtualInput::ButtonState* VirtualInput::Find(const std::string& name) const {
    auto it = buttons_.find(name);
    if (it != buttons_.end()) return &it->second;
    if (warned_.insert(name).second) Log::Warn(Str("VirtualInput: no button named '", name, "'"));
    return nullptr;
}

bool VirtualInput::GetButton(const std::string& name) const {
    auto* s = Find(name);
    return s && s->held;
}
bool VirtualInput::GetButtonDown(const std::string& name) const {
    auto* s = Find(name);
    return s && s->down;
}
bool VirtualInput::GetButtonUp(const std::string& name) const {
    auto* s = Find(name);
    return s && s->up;
}

Vec2 VirtualInput::GetJoystick(const std::string& name) const {
    auto it = sticks_.find(name);
    if (it != sticks_.end()) return it->second;
    if (warned_.insert(name).second) Log::Warn(Str("VirtualInput: no joystick named '", name, "'"));
    return {};
}

float VirtualInput::GetJoystickAxis(const std::string& name, int axis) const {
    Vec2 v = GetJoystick(name);
    return axis == 0 ? v.x : v.y;
}

float VirtualInput::Fallback(float joystickValue, const std::string& keyboardAxis) {
    // Decided per axis: a stick at (0.4, 0) with the up key held gives (0.4, 1) when the y axis is
    // Vertical.
    return joystickValue == 0.f ? InputAxes::GetAxis(keyboardAxis) : joystickValue;
}

Vec2 VirtualInput::MoveWithFallback(const std::string& joystick, const std::string& xAxis,
                                    const std::string& yAxis) const {
    Vec2 j = GetJoystick(joystick);
    return {Fallback(j.x, xAxis), Fallback(j.y, yAxis)};
}

// Registering twice keeps one entry. The name's state stays after Unregister, so reading a control
// that is currently disabled gives no warning.
void VirtualInput::Register(VirtualControl* c) {
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) controls_.push_back(c);
    if (dynamic_cast<VirtualButton*>(c))
        buttons_[c->name()];
    else
        sticks_[c->name()];
}

void VirtualInput::Unregister(VirtualControl* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    c->pointer_ = VirtualControl::kNoPointer;
    c->tapped_ = false;
}

void VirtualInput::Update() {
    // Runs first, so that what the script sets takes effect in this same frame.
    if (scripted_.script_) scripted_.script_(world_.time.frameCount, scripted_);

    struct Pointer {
        int id;
        Vec2 pos;
        bool down, pressed;
    };
    std::vector<Pointer> pointers;
    pointers.push_back({kMousePointer, RawInput::MousePosition(), RawInput::MouseButton(0), RawInput::MouseButtonDown(0)});
    for (auto& t : RawInput::Touches()) pointers.push_back({t.id, t.position, t.down, t.pressedThisFrame});
    auto pointer = [&](int id) -> const Pointer* {
        for (auto& p : pointers)
            if (p.id == id) return &p;
        return nullptr;
    };

    // Controls held since an earlier frame follow their pointer or let go.
    std::vector<Ref<VirtualControl>> controls(controls_.begin(), controls_.end());
    // Handlers called below can enable or disable controls and so change controls_; the loops
    // therefore walk a copy and check each reference again. Taps from the last frame end here.
    for (auto& r : controls)
        if (auto* c = r.get()) c->tapped_ = false;
    for (auto& r : controls) {
        VirtualControl* c = r.get();
        if (!c || c->pointer_ == VirtualControl::kNoPointer) continue;
        const Pointer* p = pointer(c->pointer_);
        if (p && p->down) {
            c->Dragged(p->pos);
        } else {
            // Freed before Released, so held() is already false in the handlers. If the finger is
            // no longer listed, p is null and the release counts as outside, which gives no click.
            c->pointer_ = VirtualControl::kNoPointer;
            c->Released(p && c->HitTest(p->pos));
        }
    }
    // A pointer going down takes the topmost free control under it.
    for (auto& p : pointers) {
        if (!p.pressed) continue;
        VirtualControl* top = nullptr;
        float topDepth = 0;
        for (auto& r : controls) {
            VirtualControl* c = r.get();
            // Skipping held controls lets a second finger reach a free control lying beneath one
            // that is already pressed.
            if (!c || !c->isActiveAndEnabled() || !c->interactable || c->held() || !c->HitTest(p.pos)) continue;
            Camera* cam = c->camera.get();
            if (!cam) cam = Camera::ForLayer(c->gameObject()->layer);
            // Camera depth outweighs the sorting order: depth 1 with order 5 gives 65541 and beats
            // depth 0 with order 100. On a tie the control registered later wins.
            float d = (cam ? cam->depth : 0.f) * 65536.f + static_cast<float>(c->sortingOrder);
            if (!top || d >= topDepth) {
                top = c;
                topDepth = d;
            }
        }
        if (!top) continue;
        // The Pressed handlers may destroy the control, so keep is tested before Released is
        // called.
        Ref<VirtualControl> keep(top);
        if (p.down)
            top->pointer_ = p.id;
        else
            top->tapped_ = true;  // down and up between two frames: held for this one
        top->Pressed(p.pos);
        if (!p.down && keep) top->Released(top->HitTest(p.pos));
    }

    // Button states: any held control of the name, or the script.
    std::map<std::string, bool> next;
    // Starts every known name as released, so a button that nothing holds any more still gets its
    // up edge below.
    for (auto& [name, s] : buttons_) next[name] = false;
    for (auto& r : controls) {
        VirtualControl* c = r.get();
        if (c && c->isActiveAndEnabled() && dynamic_cast<VirtualButton*>(c) && c->held()) next[c->name()] = true;
    }
    for (auto& [name, h] : scripted_.held_) next[name] = next[name] || h;
    for (auto& name : scripted_.taps_) next[name] = true;
    scripted_.taps_.clear();
    for (auto& [name, h] : next) {
        auto& s = buttons_[name];
        // Edges come from comparing with the previous Update, so two controls sharing a name act
        // as one button: it goes up only when both are free.
        bool prev = s.held;
        s.held = h;
        s.down = h && !prev;
        s.up = !h && prev;
    }

    // Joysticks: a held control's value, else the script's.
    for (auto& [name, v] : sticks_) v = {};
    for (auto& [name, v] : scripted_.sticks_) sticks_[name] = v;
    for (auto& r : controls) {
        auto* j = dynamic_cast<VirtualJoystick*>(r.get());
        // A control resting in its dead zone has a zero value and leaves the script's value in
        // place.
        if (j && j->isActiveAndEnabled() && j->value() != Vec2{}) sticks_[j->name()] = j->value();
    }
}

// ---- controls

CameraView VirtualControl::InputView() const {
    Camera* c = camera.get();
    if (!c) c = Camera::ForLayer(gameObject()->layer);
    return c ? c->View() : CameraView{};
}

void VirtualControl::OnEnable() {
    Drawable::OnEnable();
    VirtualInput::Current().Register(this);
}

void VirtualControl::OnDisable() {
    Drawable::OnDisable();
    // Read before Unregister clears pointer_. Released then recentres a joystick, and a button
    // whose object is still active raises onPointerUp without onClick.
    bool wasHeld = pointer_ != kNoPointer;
    if (auto* vi = World::Current().FindModule<VirtualInput>()) vi->Unregister(this);
    pointer_ = kNoPointer;
    tapped_ = false;
    if (wasHeld) Released(false);
}

void VirtualButton::ApplyColors() {
    shownNormal_ = normalColor;
    shownPressed_ = pressedColor;
}

bool VirtualButton::HitTest(Vec2 screen) const {
    Vec2 w = InputView().ScreenToWorld(screen);
    // The absolute value keeps a mirrored object pressable: radius 1 at scale -2 gives a reach of
    // 2 world units.
    float r = radius * std::fabs(transform()->lossyScale().x);
    return Vec2::Distance(w, transform()->position()) <= r;
}

void VirtualButton::Pressed(Vec2) { onPointerDown.Raise(); }

void VirtualButton::Released(bool inside) {
    if (!gameObject()->activeInHierarchy()) return;  // hidden while held: no events
    onPointerUp.Raise();
    if (inside) onClick.Raise();
}

void VirtualButton::Draw(Renderer& r, const CameraView& view) {
    Vec2 c = view.WorldToScreen(transform()->position());
    float rp = radius * std::fabs(transform()->lossyScale().x) * view.PixelsPerUnit();
    Color fill = shownColor();
    if (!interactable) fill.a *= 0.5f;
    r.FillCircle(c, rp, fill);
    // Outline and label take their alpha from the fill, so a button that isn't interactable fades
    // as a whole.
    r.DrawCircle(c, rp, labelColor.WithAlpha(fill.a * 0.8f), 2.f);
    if (!label.empty()) {
        float size = rp * 0.55f;
        r.DrawText(label, {c.x, c.y - size * 0.5f}, size, labelColor.WithAlpha(labelColor.a * fill.a), TextAlign::Center,
                   true);
    }
}

bool VirtualJoystick::HitTest(Vec2 screen) const {
    Vec2 w = InputView().ScreenToWorld(screen);
    float r = radius * std::fabs(transform()->lossyScale().x);
    return Vec2::Distance(w, transform()->position()) <= r;
}

void VirtualJoystick::Dragged(Vec2 screen) {
    Vec2 w = InputView().ScreenToWorld(screen);
    float r = radius * std::fabs(transform()->lossyScale().x);
    // Measures the offset in base radii. With radius 1.5 and scale 2, a pointer 6 units to the
    // right gives (2, 0), shortened to (1, 0). A zero radius gives no offset instead of a division
    // by zero.
    Vec2 d = r > 0 ? (w - transform()->position()) / r : Vec2{};
    float len = d.Length();
    if (len > 1.f) d = d / len;
    knob_ = d;
    // The dead zone affects only the value; the knob still shows the small offset. Values beyond
    // it aren't rescaled, so they start at about deadZone rather than 0.
    value_ = len < deadZone ? Vec2{} : d;
}

// Update reads value() from joysticks whether or not they are held, so the value has to be zeroed
// here to stop the movement.
void VirtualJoystick::Released(bool) {
    knob_ = {};
    value_ = {};
}

void VirtualJoystick::Draw(Renderer& r, const CameraView& view) {
    float scale = std::fabs(transform()->lossyScale().x);
    Vec2 c = view.WorldToScreen(transform()->position());
    float ppu = view.PixelsPerUnit();
    Color base = baseColor, knob = knobColor;
    if (!interactable) {
        base.a *= 0.5f;
        knob.a *= 0.5f;
    }
    r.FillCircle(c, radius * scale * ppu, base);
    // knob_ is in base radii and is scaled back to world units, so at full deflection the knob's
    // centre lies on the rim of the base.
    Vec2 k = view.WorldToScreen(transform()->position() + knob_ * (radius * scale));
    r.FillCircle(k, knobRadius * scale * ppu, knob);
}

}  // namespace ae
