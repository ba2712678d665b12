/*
 * Asks for a rewarded video and spins once it is reported as watched.
 */
#include "menu/meta/wheel/btn_video_spin_ctrl.h"

#include "menu/meta/wheel/lucky_wheel_ctrl.h"
#include "services/qb_interface.h"

void BtnVidepSpinCtrl::WatchVideoToSpin() {
    QB_Interface* hub = QB_Interface::Current();
    if (!hub) {
        Spin();
        return;
    }
    // One video at a time: a second would pay a second spin.
    if (pending_ || !hub->canRewardView()) return;
    pending_ = true;
    ae::Ref<BtnVidepSpinCtrl> self(this);
    hub->Reward_Show([self](bool ok) {
        if (!self) return;
        // Cleared before the spin, and on a failed video too, so that a later press can ask for
        // another.
        self->pending_ = false;
        if (ok) self->Spin();
    });
}

void BtnVidepSpinCtrl::Spin() { LuckyWheelCtrl::SpinAndPay(wheel.get(), rewardHour.get()); }
