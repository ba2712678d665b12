/*
 * Maps a day index to its login reward by a fixed switch, coins and gems taking turns on days 0 to
 * 5.
 */
#include "data/daily_reward_data.h"

DailyReward DailyRewardData::GetDailyReward(int day) {
    switch (day) {
        case 0: return {RewardType::Coin, 1000};
        case 1: return {RewardType::Gem, 10};
        case 2: return {RewardType::Coin, 2500};
        case 3: return {RewardType::Gem, 20};
        case 4: return {RewardType::Coin, 5000};
        case 5: return {RewardType::Gem, 40};
        default: return {RewardType::Hero, kGiftHero};
    }
}
