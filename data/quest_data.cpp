/*
 * Holds the daily quests in one static table and hands out pointers into it; the table is const
 * and lives until the program exits, so the pointers stay valid.
 */
#include "data/quest_data.h"

const std::vector<EntityDailyQuest>& QuestData::DailyQuests() {
    static const std::vector<EntityDailyQuest> quests{
        {0, DailyQuestType::DailyQuest, "quest5", "Complete all daily quests", 5, 1500, 5},
        {1, DailyQuestType::Versus, "versus5", "Versus 5 times", 5, 500, 2},
        {2, DailyQuestType::Tournament, "tournament5", "Tournament 5 times", 5, 500, 2},
        {3, DailyQuestType::Versus, "versus10", "Versus 10 times", 10, 1000, 4},
        {4, DailyQuestType::Tournament, "tournament10", "Tournament 10 times", 10, 1000, 4},
        {5, DailyQuestType::CompleteTournament, "completeTournament1", "Complete win tournament 1 time", 1, 1000, 4},
    };
    return quests;
}

std::vector<const EntityDailyQuest*> QuestData::GetDailyQuestData() {
    std::vector<const EntityDailyQuest*> out;
    // q must be a reference: with a copy, each stored pointer would dangle.
    for (const auto& q : DailyQuests()) out.push_back(&q);
    return out;
}
