#pragma once
// The unlock button of an unlocked hero: it shows nothing and does nothing.
#include "menu/hero_screens/unlock/btn_unlock.h"

class BtnUnlocked : public ae::Cloneable<BtnUnlocked, BtnUnlock> {
public:
    void SetUnlockStatus(const EntityUnlock&) override {}
};
