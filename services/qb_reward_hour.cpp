/*
 * Runs a reward button whose wait is measured from the moment of the claim, through the shared
 * cooldown functions.
 */
#include "services/qb_reward_hour.h"

#include "engine/device/clock.h"
#include "services/reward_cooldown.h"

namespace {
cooldown::Parts PartsOf(QB_RewardHour& c) { return {c.btn_video.get(), c.canvas.get(), c.time_text.get(), nullptr}; }
}  // namespace

void QB_RewardHour::Init() {
    flag_On = false;
    // With no saved time the default lies two days back, so the first reward has no wait.
    steptime = cooldown::Begin(rewardName, ae::Clock::SteadyNow().AddDays(-2), PartsOf(*this));
    CountdowTime = steptime;
}

void QB_RewardHour::FixedUpdate() {
    cooldown::Step(CountdowTime, flag_On, PartsOf(*this), [this](double t) {
        hours = static_cast<int>(t / 3600);
        minutes = static_cast<int>(t / 60) % 60;
        seconds = static_cast<int>(t) % 60;
        return cooldown::HoursText(hours, minutes, seconds);
    });
}

void QB_RewardHour::OnCallBack() {
    // The cast drops fractions: a stepTime of 90.5 waits 90 s. Init must follow the save.
    cooldown::SaveNext(rewardName, ae::Clock::SteadyNow().AddSeconds(static_cast<std::int64_t>(stepTime)));
    Init();
}
