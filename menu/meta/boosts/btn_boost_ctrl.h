#pragma once
// One boost button of the boosts panel, in its two looks: taken (dimmed, marked, not pressable,
// no video icon) and available.
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas_group.h"

class BtnBoostCtrl : public ae::Behaviour {
public:
    static constexpr float kUsedAlpha = 0.6f;

    ae::Ref<ae::UICanvasGroup> canvasGroup;  // the whole button's alpha
    ae::Ref<ae::GameObject> usedImg;         // the taken marker
    ae::Ref<ae::UIButton> btnBoost;
    ae::Ref<ae::GameObject> adsImg;          // the video icon

    void ShowUsed();
    void HideUsed();
    void Show(bool used) { used ? ShowUsed() : HideUsed(); }
};
