/*
 * Turns mouse and touch input into button presses, clicks and scroll drags across the registered
 * canvases. PointerDown raycasts and records a press under the pointer's id; PointerMove may turn
 * it into a drag, which gives up the button; PointerUp ends it as a drag or a possible click.
 * Handlers run in the middle of these steps and may change the press map or destroy nodes, so the
 * code looks entries up again and holds objects through Ref.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>

#include "engine/input/raw_input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_scroll_view.h"

namespace ae {

UIModule::UIModule(World& world) : world_(world) {
    // The callback captures this, so the destructor has to remove the system.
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
    // Reversing also puts the later enabled of two equal canvases first, since the stable sort
    // kept their order.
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
    press.start = press.last = p;
    if (hit.button && hit.button->IsInteractable()) press.button = hit.button;
    if (hit) press.scroll = ScrollViewAt(hit.target);
    // Stored before the event is raised, and even without a button, so PressStartedOverUI can
    // answer inside handlers and for plain graphics.
    presses_[id] = press;
    if (UIButton* b = press.button.get()) {
        // A count, since two pointers can hold one button.
        ++b->holds_;
        b->onPointerDown.Raise();
    }
}

UIScrollView* UIModule::ScrollViewAt(GameObject* node) {
    for (Transform* t = node ? node->transform() : nullptr; t; t = t->parent())
        for (auto* s : t->gameObject()->GetComponents<UIScrollView>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool UIModule::IsDragging(int id) const {
    auto it = presses_.find(id);
    return it != presses_.end() && it->second.dragging;
}

void UIModule::Release(Press& press) {
    UIButton* b = press.button.get();
    // Cleared before the handler runs, so the coming PointerUp finds no button to click.
    press.button.reset();
    if (!b) return;
    // OnDisable may have set the count to zero during the press; it must not go negative.
    if (b->holds_ > 0) --b->holds_;
    if (b->isActiveAndEnabled()) b->onPointerUp.Raise();
}

void UIModule::PointerMove(int id, Vec2 p) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return;
    Press& press = it->second;
    UIScrollView* scroll = press.scroll.get();
    if (!scroll || !scroll->isActiveAndEnabled()) {
        press.last = p;
        return;
    }
    if (!press.dragging) {
        if (Vec2::Distance(p, press.start) <= kDragThreshold) return;
        // Past the threshold: a drag from where the press began, no longer a click.
        press.dragging = true;
        // The first Drag then covers the whole way from the press, including the part inside the
        // threshold.
        press.last = press.start;
        scroll->BeginDrag();
        Release(press);
        it = presses_.find(id);  // a release handler may have changed the presses
        if (it == presses_.end()) return;
        scroll = it->second.scroll.get();
        if (!scroll) return;
    }
    Press& live = it->second;
    scroll->Drag(p - live.last);
    live.last = p;
}

bool UIModule::Wheel(Vec2 p, Vec2 notches) {
    if (notches == Vec2{0, 0}) return false;
    UIHit hit = Raycast(p);
    UIScrollView* scroll = hit ? ScrollViewAt(hit.target) : nullptr;
    if (!scroll) return false;
    scroll->Scroll(notches);
    return true;
}

bool UIModule::PointerUp(int id, Vec2 p) {
    // Applies the last movement first: over a scroll view, a jump past the threshold in the
    // release frame ends as a drag, not a click.
    PointerMove(id, p);
    auto it = presses_.find(id);
    if (it == presses_.end()) return false;
    if (it->second.dragging) {
        Ref<UIScrollView> scroll = it->second.scroll;
        presses_.erase(it);
        if (scroll) scroll->EndDrag();
        return false;
    }
    Ref<UIButton> pressed = it->second.button;
    // Erased before the handlers, so they see the press as over and may begin a new one under the
    // same id.
    presses_.erase(it);
    UIButton* b = pressed.get();
    if (!b) return false;
    if (b->holds_ > 0) --b->holds_;
    if (b->isActiveAndEnabled()) b->onPointerUp.Raise();
    b = pressed.get();  // a handler may have destroyed it
    if (!b || !b->IsInteractable()) return false;
    // A second raycast at the release point: a button moved away or covered since the press gets
    // no click.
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
    // Skipped in the frame of a press, whose PointerDown below sets the starting point.
    if (RawInput::MouseButton(0) && !RawInput::MouseButtonDown(0)) PointerMove(kMousePointer, mouse);
    Wheel(mouse, RawInput::MouseWheel());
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
        if (t.down && !t.pressedThisFrame) PointerMove(t.id, t.position);
        // A touch that begins and ends within one frame still passes through PointerDown and then
        // PointerUp.
        if (t.pressedThisFrame) PointerDown(t.id, t.position);
        if (t.releasedThisFrame) PointerUp(t.id, t.position);
    }
}

}  // namespace ae
