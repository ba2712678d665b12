#pragma once
// One step of the login reward: coins, gems, or a hero (rewards is then the hero id).
#include <string>

#include "data/game_enums.h"

struct DailyReward {
    RewardType type = RewardType::Coin;
    int rewards = 0;

    DailyReward() = default;
    DailyReward(RewardType type, int rewards) : type(type), rewards(rewards) {}
    std::string ToString() const { return "Type: " + ::ToString(type) + " Rewards:" + std::to_string(rewards); }
};
