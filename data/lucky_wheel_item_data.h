#pragma once
// One slot of the lucky wheel.
#include "data/game_enums.h"

class LuckyWheelItemData {
public:
    RewardType type = RewardType::Coin;
    int amount = 0;  // coins, gems or a hero id
    LuckyWheelItemData(RewardType type, int amount) : type(type), amount(amount) {}
};
