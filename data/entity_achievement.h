#pragma once
// One achievement with its levels: goal and reward per level, and an optional hero reward.
#include <string>
#include <vector>

class EntityAchievement {
public:
    int archId = 0;
    std::string archName;
    std::string archDesc;
    std::string unit;
    int nGoal = 0;                 // number of levels
    std::vector<int> goals;        // counter value each level needs
    std::vector<int> rewardCoins;  // per level
    std::vector<int> rewardGems;   // per level
    int rewardHero = -1;           // -1: none

    EntityAchievement(int archId, std::string archName, std::string archDesc, std::string unit, int nGoal,
                      std::vector<int> goals, std::vector<int> rewardCoins, std::vector<int> rewardGems,
                      int rewardHero)
        : archId(archId), archName(std::move(archName)), archDesc(std::move(archDesc)), unit(std::move(unit)),
          nGoal(nGoal), goals(std::move(goals)), rewardCoins(std::move(rewardCoins)),
          rewardGems(std::move(rewardGems)), rewardHero(rewardHero) {}

    // Level L exists in every per-level list.
    bool HasLevel(int L) const {
        return L >= 0 && L < nGoal && L < static_cast<int>(goals.size()) && L < static_cast<int>(rewardCoins.size()) &&
               L < static_cast<int>(rewardGems.size());
    }
};
