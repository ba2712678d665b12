#include "engine/ui/ui_module.h"

#include <algorithm>

#include "engine/input/raw_input.h"
#include "engine/ui/ui_button.h"

namespace ae {

UIModule::UIModule(World& world) : world_(world) {
    system_ = world_.AddSystem(Phase::Input, 0, [this] { ReadInput(); });
}

UIModule::~UIModule() { world_.RemoveSystem(system_); }

void UIModule::AddCanvas(UICanvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UIModule::RemoveCanvas(UICanvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

std::vector<UICanvas*> UIModule::CanvasesTopFirst() const {
    std::vector<UICanvas*> out;
    for (auto* c : canvases_)
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Drawing order is (depth, sortingOrder, enable order); the topmost is drawn last.
    std::stable_sort(out.begin(), out.end(), [](UICanvas* a, UICanvas* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->sortingOrder < b->sortingOrder;
    });
    std::reverse(out.begin(), out.end());
    return out;
}

UIHit UIModule::Raycast(Vec2 p) const {
    for (auto* c : CanvasesTopFirst())
        if (UIHit h = c->Raycast(p)) return h;
    return {};
}

bool UIModule::IsMouseOverUI() const { return IsPointerOverUI(RawInput::MousePosition()); }

bool UIModule::PressStartedOverUI(int id) const {
    auto it = presses_.find(id);
    return it != presses_.end() && it->second.overUI;
}

void UIModule::PointerDown(int id, Vec2 p) {
    if (presses_.count(id)) PointerUp(id, p);  // a lost release
    UIHit hit = Raycast(p);
    Press press;
    press.overUI = static_cast<bool>(hit);
    if (hit.button && hit.button->IsInteractable()) press.button = hit.button;
    presses_[id] = press;
    if (UIButton* b = press.button.get()) {
        ++b->holds_;
        b->onPointerDown.Raise();
    }
}

bool UIModule::PointerUp(int id, Vec2 p) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return false;
    Ref<UIButton> pressed = it->second.button;
    presses_.erase(it);
    UIButton* b = pressed.get();
    if (!b) return false;
    if (b->holds_ > 0) --b->holds_;
    if (b->isActiveAndEnabled()) b->onPointerUp.Raise();
    b = pressed.get();  // a handler may have destroyed it
    if (!b || !b->IsInteractable()) return false;
    if (Raycast(p).button != b) return false;  // released elsewhere
    b->onClick.Raise();
    return true;
}

bool UIModule::Tap(Vec2 p) {
    constexpr int kTapPointer = -2;
    PointerDown(kTapPointer, p);
    return PointerUp(kTapPointer, p);
}

void UIModule::ReadInput() {
    Vec2 mouse = RawInput::MousePosition();
    bool down = RawInput::MouseButtonDown(0), up = RawInput::MouseButtonUp(0);
    if (down && up) {
        // Both edges in one frame: the held state tells which came last.
        if (RawInput::MouseButton(0)) {
            PointerUp(kMousePointer, mouse);
            PointerDown(kMousePointer, mouse);
        } else {
            PointerDown(kMousePointer, mouse);
            PointerUp(kMousePointer, mouse);
        }
    } else if (down) {
        PointerDown(kMousePointer, mouse);
    } else if (up) {
        PointerUp(kMousePointer, mouse);
    }
    auto touches = RawInput::Touches();
    for (const Touch& t : touches) {
        if (t.pressedThisFrame) PointerDown(t.id, t.position);
        if (t.releasedThisFrame) PointerUp(t.id, t.position);
    }
}

}  // namespace ae
