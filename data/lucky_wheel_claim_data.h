#pragma once
// One spin-count milestone of the lucky wheel.
#include "data/game_enums.h"

class LuckyWheelClaimData {
public:
    int state = 0;  // spins needed
    RewardType type = RewardType::Coin;
    int amount = 0;  // coins, gems or a hero id
    LuckyWheelClaimData() = default;
    LuckyWheelClaimData(int state, RewardType type, int amount) : state(state), type(type), amount(amount) {}
};
