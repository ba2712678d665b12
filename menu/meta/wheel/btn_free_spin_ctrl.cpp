#include "menu/meta/wheel/btn_free_spin_ctrl.h"

#include "menu/meta/wheel/lucky_wheel_ctrl.h"

void BtnFreeSpinCtrl::Spin() {
    // A spin refused (the wheel still turning) is neither counted nor put on cooldown.
    LuckyWheelCtrl::SpinAndPay(wheel.get(), rewardHour.get());
}
