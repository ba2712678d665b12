#pragma once
// The story: four chapters of nine levels, indexed chapter * 9 + level.
#include <vector>

#include "data/entity_reward.h"
#include "data/entity_story_lvl.h"

class StoryLvlsData {
public:
    static constexpr int MAX_STORY_STATE = 4;
    static constexpr int kLevelsPerState = 9;

    static const std::vector<EntityStoryLvl>& LevelInfos();
    static const std::vector<EntityReward>& DefaultsStateRewards();
    // The stars of a first run: 360 zeros (only the first 36 are used).
    static const std::vector<int>& DefaultLevels();

    // nullptr (logged) outside chapters 0-3 / levels 0-8.
    static const EntityStoryLvl* GetLevelData(int state, int level);
    // The level's rewardCoin; 0 (logged) outside the table.
    static int GetLevelReward(int state, int level);
    static std::vector<const EntityStoryLvl*> GetLevelsState(int stateId);
    static EntityReward GetStateReward(int state);

    static bool ValidLevel(int state, int level) {
        return state >= 0 && state < MAX_STORY_STATE && level >= 0 && level < kLevelsPerState;
    }
};
