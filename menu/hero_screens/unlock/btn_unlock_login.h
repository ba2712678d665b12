#pragma once
// The button of a hero given by the login reward (and of every other kind): it shows nothing.
#include "menu/hero_screens/unlock/btn_unlock.h"

class BtnUnlockLogin : public ae::Cloneable<BtnUnlockLogin, BtnUnlock> {
public:
    void SetUnlockStatus(const EntityUnlock&) override {}
};
