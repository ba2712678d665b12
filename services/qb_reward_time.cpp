/*
 * Runs a reward button with a short wait after each claim and shows what is left in minutes and
 * seconds.
 */
#include "services/qb_reward_time.h"

#include "engine/device/clock.h"
#include "services/reward_cooldown.h"

namespace {
cooldown::Parts PartsOf(QB_RewardTime& c) { return {c.btn_video.get(), c.canvas.get(), c.time_text.get(), nullptr}; }
}  // namespace

void QB_RewardTime::Init() {
    flag_On = false;
    // The default "two days ago" comes from the device's local clock here.
    steptime = cooldown::Begin(rewardName, ae::Clock::Now().AddDays(-2), PartsOf(*this));
    CountdowTime = steptime;
}

void QB_RewardTime::FixedUpdate() {
    cooldown::Step(CountdowTime, flag_On, PartsOf(*this), [this](double t) {
        // Minutes wrap at 60 and hours are not shown, so the text suits waits below an hour: 754.9
        // s gives 12 and 34.
        minutes = static_cast<int>(t / 60) % 60;
        seconds = static_cast<int>(t) % 60;
        return cooldown::MinutesText(minutes, seconds);
    });
}

void QB_RewardTime::OnCallBack() {
    // Init reads this new time, so the save comes first.
    cooldown::SaveNext(rewardName, ae::Clock::SteadyNow().AddSeconds(static_cast<std::int64_t>(stepTime)));
    Init();
}
