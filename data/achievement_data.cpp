/*
 * Builds the achievement table on the first call and returns a reference to that same static
 * vector from then on, so callers may keep the reference.
 */
#include "data/achievement_data.h"

namespace {
// The parentheses matter: they ask for n copies of value, where braces would list two elements.
// Same(0, 3) gives {0, 0, 0}, matching the three levels of the spin row.
std::vector<int> Same(int value, int n = 10) { return std::vector<int>(static_cast<std::size_t>(n), value); }
}  // namespace

// Level 2 of the won-tournament achievement needs 3, not 30: shipped so.
const std::vector<EntityAchievement>& AchievementData::Achievements() {
    static const std::vector<EntityAchievement> all{
        {0, "versus", "Join versus ", "times", 10, {25, 50, 75, 100, 125, 150, 175, 200, 225, 250}, Same(2000),
         Same(0), -1},
        {1, "tournament", "Join tournament", "times", 10, {25, 50, 75, 100, 125, 150, 175, 200, 225, 250},
         Same(1000), Same(0), -1},
        {2, "completeTournament", "Win complete tournament", "times", 10, {10, 20, 3, 40, 50, 60, 70, 80, 90, 100},
         Same(2000), Same(0), -1},
        {3, "spendCoin", "Spend ", "coins", 10,
         {10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000}, Same(1500), Same(0), -1},
        {4, "spendGem", "Spend", "gems", 10, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, Same(0), Same(10),
         -1},
        {5, "spin", "Spin lucky wheels", "times", 3, {30, 50, 80}, Same(0, 3), {10, 10, 0}, 44},
    };
    return all;
}
