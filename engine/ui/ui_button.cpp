/*
 * Decides whether a button can be clicked, which drives both its tint and whether Click raises
 * onClick; the answer is worked out afresh on each call.
 */
#include "engine/ui/ui_button.h"

#include "engine/ui/ui_canvas_group.h"

namespace ae {

UIButton::UIButton(const UIButton& o)
    : Cloneable<UIButton>(o),
      interactable(o.interactable),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor) {}

bool UIButton::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the button's own node, and one enabled group that is not interactable
    // blocks it, whatever the groups nearer the button say.
    for (const Transform* t = transform(); t; t = t->parent())
        for (auto* g : t->gameObject()->GetComponents<UICanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool UIButton::Click() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

Color UIButton::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return held() ? pressedColor : normalColor;
}

bool UIButton::Targets(const UIGraphic* g) const {
    if (!g) return false;
    if (targetGraphic) return targetGraphic.get() == g;
    return g->gameObject() == gameObject() && gameObject()->GetComponent<UIGraphic>() == g;
}

}  // namespace ae
