#pragma once
// Labels an unlock button "Watch" (with the video icon) for a video hero and "Buy" for the
// others; the button may be pressed only while the hero is locked.
#include "data/entity_unlock.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"

class BtnUnlockHeroCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UILabel> label;            // optional
    ae::Ref<ae::GameObject> iconAdsObj;    // optional

    void SetBtnUnlock(const EntityUnlock& unlockData);
    void SetUnlocked();
};
