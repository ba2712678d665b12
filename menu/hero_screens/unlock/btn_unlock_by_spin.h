#pragma once
// The button of a hero won on the lucky wheel with no count to reach: it shows nothing.
#include "menu/hero_screens/unlock/btn_unlock.h"

class BtnUnlockBySpin : public ae::Cloneable<BtnUnlockBySpin, BtnUnlock> {
public:
    void SetUnlockStatus(const EntityUnlock&) override {}
};
