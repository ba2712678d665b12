#pragma once
// Unlocks a hero for gems: shows the price; a click pays it when the balance allows.
#include "engine/ui/ui_label.h"
#include "menu/hero_screens/unlock/btn_unlock.h"

class BtnUnlockGem : public ae::Cloneable<BtnUnlockGem, BtnUnlock> {
public:
    ae::Ref<ae::UILabel> textGem;

    void SetUnlockStatus(const EntityUnlock& unlock) override;
    void UnlockHero();
};
