#pragma once
// One achievement row: the description of its current level, its reward badge, progress and
// claim.
#include "data/entity_achievement.h"
#include "menu/meta/quests/qa_row_ctrl.h"
#include "menu/meta/quests/reward_view_ctrl.h"

class AchievementCtrl : public QARowCtrl {
public:
    const EntityAchievement* achievementData = nullptr;  // the shared record shown
    ae::Ref<RewardViewCtrl> rewardCtrl;

    void LoadAchievementData(const EntityAchievement& data, int achievementProgress, int achievementState,
                             bool achievementStatus, bool achievementClaimed);
    void ClaimDoneAchievement();
};
