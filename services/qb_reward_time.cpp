#include "services/qb_reward_time.h"

#include "engine/core/time.h"
#include "engine/device/clock.h"
#include "services/reward_cooldown.h"

namespace {
cooldown::Parts PartsOf(QB_RewardTime& c) { return {c.btn_video.get(), c.canvas.get(), c.time_text.get(), nullptr}; }
}  // namespace

void QB_RewardTime::Init() {
    flag_On = false;
    const ae::DateTime now = ae::Clock::SteadyNow();
    // The default "two days ago" comes from the device's local clock here.
    ae::DateTime next = cooldown::LoadNext(rewardName, ae::Clock::Now().AddDays(-2));
    steptime = static_cast<double>(next.ToSeconds() - now.ToSeconds());
    CountdowTime = steptime;
    if (CountdowTime < 0)
        cooldown::ShowDue(PartsOf(*this));
    else
        cooldown::ShowCounting(PartsOf(*this));
}

void QB_RewardTime::FixedUpdate() {
    if (CountdowTime > 0) {
        CountdowTime -= ae::Time::fixedDeltaTime();
        double t = CountdowTime;
        minutes = static_cast<int>(t / 60) % 60;
        seconds = static_cast<int>(t) % 60;
        cooldown::SetText(time_text.get(), cooldown::MinutesText(minutes, seconds));
    } else if (!flag_On) {
        cooldown::ShowDue(PartsOf(*this));
        flag_On = true;
    }
}

void QB_RewardTime::OnCallBack() {
    cooldown::SaveNext(rewardName, ae::Clock::SteadyNow().AddSeconds(static_cast<std::int64_t>(stepTime)));
    Init();
}
