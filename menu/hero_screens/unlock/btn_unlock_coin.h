#pragma once
// Unlocks a hero for coins: shows the price; a click pays it when the balance allows.
#include "engine/ui/ui_label.h"
#include "menu/hero_screens/unlock/btn_unlock.h"

class BtnUnlockCoin : public ae::Cloneable<BtnUnlockCoin, BtnUnlock> {
public:
    ae::Ref<ae::UILabel> textCoin;

    void SetUnlockStatus(const EntityUnlock& unlock) override;
    // Db takes the coins and saves the unlock, or refuses (the unlock-failed notice).
    void UnlockHero();
};
