#pragma once
// The computer opponent's tuning, one row per difficulty (Easy 0 to Extreme 3).
#include <vector>

#include "data/entity_ai_hero_level.h"

class AIHeroLevelData {
public:
    static const std::vector<EntityAIHeroLevel>& AIHeroLvls();
};
