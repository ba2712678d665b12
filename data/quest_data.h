#pragma once
// The six daily quests.
#include <vector>

#include "data/entity_daily_quest.h"

class QuestData {
public:
    static const std::vector<EntityDailyQuest>& DailyQuests();
    // A new list of the shared quest records.
    static std::vector<const EntityDailyQuest*> GetDailyQuestData();
};
