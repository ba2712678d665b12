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
    // Spins the wheel, counts the spin and starts the cooldown; nothing while the wheel turns.
    void Spin();
    bool videoPending() const { return pending_; }

private:
    bool pending_ = false;
};
