#pragma once
// A pressable node. The UI module sends it the pointer; a click is a press and a release on
// the same button while it is the topmost hit and interactable.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_graphic.h"

namespace ae {

class UIButton : public Cloneable<UIButton> {
public:
    UIButton() = default;
    // A copy (template clone) starts with no listeners and tints its own object's graphic.
    UIButton(const UIButton& o);

    bool interactable = true;
    Event<> onClick;
    Event<> onPointerDown;  // a press began on it (held() turns true)
    Event<> onPointerUp;    // that press ended, over it or not
    // Tint multiplied into the target graphic's colour in each state.
    Color normalColor = Color::White();
    Color pressedColor = Color::RGB(200, 200, 200);
    Color disabledColor = Color(0.62f, 0.62f, 0.62f, 0.6f);
    // The graphic tinted; when empty, the first graphic on this object.
    Ref<UIGraphic> targetGraphic;

    // Active, enabled, interactable, and every enclosing canvas group is interactable.
    bool IsInteractable() const;
    // Clicks it as a tap would (for tests and scripts); false, doing nothing, when not interactable.
    bool Click();
    bool held() const { return holds_ > 0; }
    // The tint of its current state.
    Color CurrentTint() const;
    bool Targets(const UIGraphic* g) const;

    void OnDisable() override { holds_ = 0; }

private:
    int holds_ = 0;
    friend class UIModule;
};

}  // namespace ae
