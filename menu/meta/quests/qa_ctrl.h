#pragma once
// Routes the claims of the quest and achievement rows to the game state and shows what they
// pay on the received-items panel. A claim that is not due (not reached, or taken already)
// pays nothing.
#include "data/entity_achievement.h"
#include "data/entity_daily_quest.h"
#include "engine/core/world.h"

class QACtrl : public ae::Behaviour {
public:
    inline static ae::Ref<QACtrl> Instance;

    void Awake() override { Instance = this; }
    void ClaimDoneQuest(const EntityDailyQuest& doneQuest);
    void ClaimDoneAchievement(const EntityAchievement& achievement);
    static bool QuestDue(int questId);
    static bool AchievementDue(int archId);
};
