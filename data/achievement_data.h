#pragma once
// The six achievements: versus, tournament, won tournaments, coins gained, gems gained, spins.
#include <vector>

#include "data/entity_achievement.h"

class AchievementData {
public:
    static const std::vector<EntityAchievement>& Achievements();
};
