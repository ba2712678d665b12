#pragma once
// The unlock-status widget of the single-hero chooser, with a second button that may be pressed
// only while the hero is locked.
#include "menu/hero_screens/unlock/unlock_status_ctrl.h"

class UnlockStatusBtnCtrl : public ae::Cloneable<UnlockStatusBtnCtrl, UnlockStatusCtrl> {
public:
    ae::Ref<ae::UIButton> btn;

    void SetUnlockStatus(const EntityUnlock& unlockData) override {
        UnlockStatusCtrl::SetUnlockStatus(unlockData);
        if (btn) btn->interactable = !unlockData.status;
    }
    void SetUnlocked() override {
        UnlockStatusCtrl::SetUnlocked();
        if (btn) btn->interactable = false;
    }
};
