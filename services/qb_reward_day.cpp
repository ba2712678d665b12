/*
 * Runs a reward button that is claimed once per calendar day: Init starts the countdown,
 * FixedUpdate advances it and a claim moves the next time to the coming midnight.
 */
#include "services/qb_reward_day.h"

#include "engine/device/clock.h"
#include "services/reward_cooldown.h"

namespace {
cooldown::Parts PartsOf(QB_RewardDay& c) {
    return {c.btn_video.get(), c.canvasGroup.get(), c.time_text.get(), c.btnObj.get()};
}
}  // namespace

void QB_RewardDay::Init() {
    flag_On = false;
    steptime = cooldown::Begin(rewardName, ae::Clock::SteadyNow().AddDays(-2), PartsOf(*this));
    CountdowTime = steptime;
}

void QB_RewardDay::FixedUpdate() {
    cooldown::Step(CountdowTime, flag_On, PartsOf(*this), [this](double t) {
        // 3725 s splits into 1 hour, 2 minutes and 5 seconds.
        hours = static_cast<int>(t / 3600);
        minutes = static_cast<int>(t / 60) % 60;
        seconds = static_cast<int>(t) % 60;
        return cooldown::HoursText(hours, minutes, seconds);
    });
}

void QB_RewardDay::OnCallBack() {
    // Saved before Init, which starts the countdown from the stored time.
    cooldown::SaveNext(rewardName, ae::Clock::SteadyNow().Date().AddDays(1));
    Init();
}
