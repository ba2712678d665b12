#include "services/qb_reward_day.h"

#include "engine/core/time.h"
#include "engine/device/clock.h"
#include "services/reward_cooldown.h"

namespace {
cooldown::Parts PartsOf(QB_RewardDay& c) {
    return {c.btn_video.get(), c.canvasGroup.get(), c.time_text.get(), c.btnObj.get()};
}
}  // namespace

void QB_RewardDay::Init() {
    flag_On = false;
    const ae::DateTime now = ae::Clock::SteadyNow();
    ae::DateTime next = cooldown::LoadNext(rewardName, now.AddDays(-2));
    steptime = static_cast<double>(next.ToSeconds() - now.ToSeconds());
    CountdowTime = steptime;
    if (CountdowTime < 0)
        cooldown::ShowDue(PartsOf(*this));
    else
        cooldown::ShowCounting(PartsOf(*this));
}

void QB_RewardDay::FixedUpdate() {
    if (CountdowTime > 0) {
        CountdowTime -= ae::Time::fixedDeltaTime();
        double t = CountdowTime;
        hours = static_cast<int>(t / 3600);
        minutes = static_cast<int>(t / 60) % 60;
        seconds = static_cast<int>(t) % 60;
        cooldown::SetText(time_text.get(), cooldown::HoursText(hours, minutes, seconds));
    } else if (!flag_On) {
        cooldown::ShowDue(PartsOf(*this));
        flag_On = true;
    }
}

void QB_RewardDay::OnCallBack() {
    cooldown::SaveNext(rewardName, ae::Clock::SteadyNow().Date().AddDays(1));
    Init();
}
