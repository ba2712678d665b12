#pragma once
// The versus view's unlock panel: the tapped locked hero's portrait and its unlock status (price
// or video progress) with its unlock button, filled each time it opens.
#include "data/hero_portrait_image.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "menu/hero_screens/unlock/unlock_status_ctrl.h"

class BtnUnlockStatesCtrl;

class PanelUnlockCtrl : public ae::Behaviour {
public:
    ae::Ref<UnlockStatusCtrl> unlockStatusCtrl;
    ae::Ref<BtnUnlockStatesCtrl> unlockButtons;  // pay or watch for the panel's hero
    ae::Ref<HeroPortraitImage> heroImg;
    ae::Ref<ae::UILabel> heroNameTxt;  // optional

    void OnEnable() override;
};
