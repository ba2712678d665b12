#include "menu/meta/wheel/btn_free_spin_ctrl.h"

#include "data/db.h"

void BtnFreeSpinCtrl::Spin() {
    // A spin refused (the wheel still turning) is neither counted nor put on cooldown.
    if (!wheel || !wheel->Spin()) return;
    Db::Instance()->UpdateNSpin();
    if (rewardHour) rewardHour->OnCallBack();
}
