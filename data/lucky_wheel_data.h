#pragma once
// What the lucky wheel's slots and milestones pay.
#include <vector>

#include "data/lucky_wheel_claim_data.h"
#include "data/lucky_wheel_item_data.h"

class LuckyWheelData {
public:
    static const std::vector<LuckyWheelItemData>& luckyWheelCoinItems();
    static const std::vector<LuckyWheelItemData>& luckyWheelGemItems();
    static const std::vector<LuckyWheelItemData>& luckyWheelHeroItems();
    static const std::vector<int>& heroIds();
    static const std::vector<LuckyWheelClaimData>& spinsClaimDatas();
    // A new array of the eight slots in wheel order (the shared records).
    static std::vector<const LuckyWheelItemData*> LuckyWheelItems();
};
