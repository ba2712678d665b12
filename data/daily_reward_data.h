#pragma once
// The seven-step login reward schedule.
#include "data/daily_reward.h"

class DailyRewardData {
public:
    static constexpr int kLastDay = 6;
    static constexpr int kGiftHero = 62;
    // The step of a day index; day 6 and any other index give the hero.
    static DailyReward GetDailyReward(int day);
};
