#pragma once
// The lucky wheel's spin paid by a rewarded video, on its own cooldown; free without the
// services hub.
#include "engine/core/world.h"
#include "engine/ui/ui_prize_wheel.h"
#include "services/qb_reward_hour.h"

class BtnVidepSpinCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UIPrizeWheel> wheel;
    ae::Ref<QB_RewardHour> rewardHour;

    void WatchVideoToSpin();
    // Spins the wheel; the spin is counted, put on its cooldown and paid as one (LuckyWheelCtrl::SpinAndPay).
    void Spin();
    bool videoPending() const { return pending_; }

private:
    bool pending_ = false;
};
