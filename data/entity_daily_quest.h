/*
 * Defines one quest: which activity counts, how many are needed and what is paid. It holds no
 * progress; the running counters and the done and claimed flags are kept in DbQuest.
 */
#pragma once
// One daily quest.
#include <string>

#include "data/game_enums.h"

class EntityDailyQuest {
public:
    int questId = 0;
    DailyQuestType questType = DailyQuestType::Versus;
    std::string questName;
    std::string questDesc;
    int goal = 0;
    int rewardCoins = 0;
    int rewardGems = 0;

    EntityDailyQuest(int questId, DailyQuestType questType, std::string questName, std::string questDesc, int goal,
                     int rewardCoins, int rewardGems)
        : questId(questId), questType(questType), questName(std::move(questName)), questDesc(std::move(questDesc)),
          goal(goal), rewardCoins(rewardCoins), rewardGems(rewardGems) {}
};
