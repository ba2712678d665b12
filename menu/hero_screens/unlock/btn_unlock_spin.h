#pragma once
// A hero won by lucky-wheel spins: shows "spin progress/price to get"; no click.
#include "engine/ui/ui_label.h"
#include "menu/hero_screens/unlock/btn_unlock.h"

class BtnUnlockSpin : public ae::Cloneable<BtnUnlockSpin, BtnUnlock> {
public:
    ae::Ref<ae::UILabel> textSpin;

    void SetUnlockStatus(const EntityUnlock& u) override;
};
