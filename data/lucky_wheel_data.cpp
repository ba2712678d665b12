/*
 * Keeps the wheel's payouts in function-local statics, built on the first call and handed out by
 * const reference. LuckyWheelItems points into the coin and gem lists, so its pointers stay valid
 * for the rest of the run.
 */
#include "data/lucky_wheel_data.h"

const std::vector<LuckyWheelItemData>& LuckyWheelData::luckyWheelCoinItems() {
    static const std::vector<LuckyWheelItemData> items{
        {RewardType::Coin, 100}, {RewardType::Coin, 200}, {RewardType::Coin, 600},
        {RewardType::Coin, 900}, {RewardType::Coin, 1500}};
    return items;
}

const std::vector<LuckyWheelItemData>& LuckyWheelData::luckyWheelGemItems() {
    static const std::vector<LuckyWheelItemData> items{
        {RewardType::Gem, 1}, {RewardType::Gem, 2}, {RewardType::Gem, 4}, {RewardType::Gem, 6}, {RewardType::Gem, 10}};
    return items;
}

const std::vector<LuckyWheelItemData>& LuckyWheelData::luckyWheelHeroItems() {
    static const std::vector<LuckyWheelItemData> items(5, LuckyWheelItemData(RewardType::Hero, 8));
    return items;
}

const std::vector<int>& LuckyWheelData::heroIds() {
    static const std::vector<int> ids{1, 2, 3, 4, 5};
    return ids;
}

const std::vector<LuckyWheelClaimData>& LuckyWheelData::spinsClaimDatas() {
    static const std::vector<LuckyWheelClaimData> claims{
        {20, RewardType::Coin, 1000}, {40, RewardType::Coin, 2000}, {60, RewardType::Coin, 3000}, {80, RewardType::Hero, 44}};
    return claims;
}

std::vector<const LuckyWheelItemData*> LuckyWheelData::LuckyWheelItems() {
    const auto& c = luckyWheelCoinItems();
    const auto& g = luckyWheelGemItems();
    // Gems sit at even indexes and coins at odd ones: slot 0 pays 2 gems, slot 1 pays 100 coins,
    // slot 2 pays 10 gems. Reordering either source list changes what the slots pay.
    return {&g[1], &c[0], &g[4], &c[3], &g[2], &c[1], &g[3], &c[2]};
}
