/*
 * Redraws the achievement rows from DbQuest, using one index for the row, its record, its progress
 * and its flags. Without a loaded save the rows stay as they were.
 */
#include "menu/meta/quests/achievements_view_ctrl.h"

#include "data/achievement_data.h"
#include "data/db.h"
#include "data/db_quest.h"

void AchievementsViewCtrl::Init() {
    Db* db = ae::FindObjectOfType<Db>(true);
    DbQuest* dq = ae::FindObjectOfType<DbQuest>(true);
    if (!db || !db->loadDbSuccess() || !dq) return;
    const std::vector<int> p = dq->GetAchievementProgress();
    const auto& a = AchievementData::Achievements();
    for (std::size_t i = 0; i < achievementCtrls.size() && i < a.size() && i < p.size(); ++i) {
        AchievementCtrl* row = achievementCtrls[i].get();
        if (!row) continue;
        const bool full = dq->achievementClaimed[i];
        // Both tests must hold for a finished row to go: progress at nGoal with the last reward
        // unclaimed keeps it on show.
        const bool hidden = (p[i] >= a[i].nGoal && full) || static_cast<int>(i) == kSpinsRow;
        row->gameObject()->SetActive(!hidden);
        if (!hidden) row->LoadAchievementData(a[i], p[i], dq->achievementState[i], dq->achievementStatus[i], full);
    }
}
