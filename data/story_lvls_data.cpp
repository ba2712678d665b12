#include "data/story_lvls_data.h"

#include "data/entity_player.h"
#include "data/heroes_data.h"
#include "engine/core/log.h"

namespace {

struct LevelRow {
    int atk, hp, mp, critical, rewardCoin, rewardGem, bossId;
};

// The last level is hero 0's; its row is the one made without a boss id (which leaves 0).
const LevelRow kLevels[] = {
    {19, 300, 200, 20, 72, 0, 27},  // 0: chapter 0 level 0
    {21, 309, 200, 20, 78, 0, 28},  // 1: chapter 0 level 1
    {22, 318, 200, 20, 87, 0, 29},  // 2: chapter 0 level 2
    {23, 328, 200, 25, 93, 0, 30},  // 3: chapter 0 level 3
    {25, 338, 200, 25, 105, 0, 26},  // 4: chapter 0 level 4
    {26, 348, 200, 25, 200, 5, 80},  // 5: chapter 0 level 5
    {27, 358, 200, 25, 117, 0, 15},  // 6: chapter 0 level 6
    {28, 369, 200, 25, 129, 0, 16},  // 7: chapter 0 level 7
    {29, 380, 200, 25, 135, 10, 1},  // 8: chapter 0 level 8
    {28, 400, 250, 30, 108, 0, 7},  // 9: chapter 1 level 0
    {30, 419, 250, 30, 129, 0, 31},  // 10: chapter 1 level 1
    {31, 442, 250, 30, 153, 0, 2},  // 11: chapter 1 level 2
    {33, 447, 250, 30, 186, 0, 32},  // 12: chapter 1 level 3
    {34, 472, 250, 30, 222, 0, 37},  // 13: chapter 1 level 4
    {36, 498, 200, 25, 200, 5, 80},  // 14: chapter 1 level 5
    {37, 525, 250, 35, 267, 0, 33},  // 15: chapter 1 level 6
    {39, 564, 250, 35, 324, 0, 42},  // 16: chapter 1 level 7
    {40, 593, 250, 35, 321, 0, 24},  // 17: chapter 1 level 8
    {42, 612, 300, 30, 162, 0, 43},  // 18: chapter 2 level 0
    {44, 633, 300, 30, 192, 0, 8},  // 19: chapter 2 level 1
    {45, 645, 300, 30, 231, 0, 17},  // 20: chapter 2 level 2
    {47, 671, 300, 30, 279, 0, 3},  // 21: chapter 2 level 3
    {49, 702, 300, 30, 333, 0, 34},  // 22: chapter 2 level 4
    {50, 728, 200, 25, 200, 5, 80},  // 23: chapter 2 level 5
    {52, 750, 300, 35, 402, 0, 38},  // 24: chapter 2 level 6
    {53, 776, 300, 35, 540, 0, 18},  // 25: chapter 2 level 7
    {55, 793, 300, 35, 483, 0, 20},  // 26: chapter 2 level 8
    {57, 740, 400, 35, 270, 0, 9},  // 27: chapter 3 level 0
    {58, 759, 400, 35, 324, 0, 44},  // 28: chapter 3 level 1
    {60, 788, 400, 35, 387, 0, 35},  // 29: chapter 3 level 2
    {62, 808, 400, 40, 465, 0, 39},  // 30: chapter 3 level 3
    {64, 829, 400, 40, 558, 0, 36},  // 31: chapter 3 level 4
    {65, 868, 200, 25, 200, 5, 80},  // 32: chapter 3 level 5
    {67, 893, 400, 40, 669, 0, 4},  // 33: chapter 3 level 6
    {69, 926, 400, 40, 864, 0, 13},  // 34: chapter 3 level 7
    {70, 950, 400, 40, 804, 0, 0},  // 35: chapter 3 level 8
};

std::vector<EntityStoryLvl> Build() {
    std::vector<EntityStoryLvl> out;
    out.reserve(std::size(kLevels));
    for (std::size_t i = 0; i < std::size(kLevels); ++i) {
        const LevelRow& r = kLevels[i];
        bool random = i % StoryLvlsData::kLevelsPerState == 5;
        std::string name = random ? "random" : HeroesData::GetHeroName(r.bossId);
        if (i + 1 == std::size(kLevels))
            out.emplace_back(name, r.atk, r.hp, r.mp, r.critical, r.rewardCoin, r.rewardGem);
        else
            out.emplace_back(name, r.atk, r.hp, r.mp, r.critical, r.rewardCoin, r.rewardGem, r.bossId);
    }
    return out;
}

}  // namespace

const std::vector<EntityStoryLvl>& StoryLvlsData::LevelInfos() {
    static const std::vector<EntityStoryLvl> levels = Build();
    return levels;
}

const std::vector<EntityReward>& StoryLvlsData::DefaultsStateRewards() {
    static const std::vector<EntityReward> rewards{{400, 15, 3}, {500, 20, 3}, {600, 25, 3}, {800, 35, 3}};
    return rewards;
}

const std::vector<int>& StoryLvlsData::DefaultLevels() {
    static const std::vector<int> levels = EntityPlayer::GetDefaultLvlResults();
    return levels;
}

const EntityStoryLvl* StoryLvlsData::GetLevelData(int state, int level) {
    if (!ValidLevel(state, level)) {
        ae::Log::Error(ae::Str("StoryLvlsData: no story level ", state, "-", level));
        return nullptr;
    }
    return &LevelInfos()[static_cast<std::size_t>(state * kLevelsPerState + level)];
}

int StoryLvlsData::GetLevelReward(int state, int level) {
    const EntityStoryLvl* l = GetLevelData(state, level);
    return l ? l->rewardCoin : 0;
}

std::vector<const EntityStoryLvl*> StoryLvlsData::GetLevelsState(int stateId) {
    std::vector<const EntityStoryLvl*> out;
    if (!ValidLevel(stateId, 0)) {
        ae::Log::Error(ae::Str("StoryLvlsData: no story chapter ", stateId));
        return out;
    }
    for (int l = 0; l < kLevelsPerState; ++l) out.push_back(GetLevelData(stateId, l));
    return out;
}

EntityReward StoryLvlsData::GetStateReward(int state) {
    if (!ValidLevel(state, 0)) {
        ae::Log::Error(ae::Str("StoryLvlsData: no story chapter ", state));
        return EntityReward();
    }
    return DefaultsStateRewards()[static_cast<std::size_t>(state)];
}
