#pragma once
// A reward of coins, gems and an optional hero (-1: none).

class EntityReward {
public:
    int coin = 0;
    int gem = 0;
    int heroId = -1;

    EntityReward() = default;
    // Leaves heroId 0, as the two-value form always has.
    EntityReward(int coin, int gem) : coin(coin), gem(gem), heroId(0) {}
    EntityReward(int coin, int gem, int heroId) : coin(coin), gem(gem), heroId(heroId) {}
};
