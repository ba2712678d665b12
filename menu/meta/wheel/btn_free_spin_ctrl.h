#pragma once
// The lucky wheel's free spin, on its own cooldown.
#include "engine/core/world.h"
#include "engine/ui/ui_prize_wheel.h"
#include "services/qb_reward_hour.h"

class BtnFreeSpinCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UIPrizeWheel> wheel;
    ae::Ref<QB_RewardHour> rewardHour;

    // Spins the wheel; the spin is counted, put on its cooldown and paid as one (LuckyWheelCtrl::SpinAndPay).
    void Spin();
};
