/*
 * Redraws the daily quest rows from DbQuest and the quest records, leaving them untouched while
 * the save is not loaded or the data is too short.
 */
#include "menu/meta/quests/daily_quests_view_ctrl.h"

#include "data/db.h"
#include "data/db_quest.h"
#include "data/quest_data.h"

void DailyQuestsViewCtrl::Init() {
    Db* db = ae::FindObjectOfType<Db>(true);
    DbQuest* dq = ae::FindObjectOfType<DbQuest>(true);
    if (!db || !db->loadDbSuccess() || !dq) return;
    const std::vector<int> p = dq->GetDailyProgressQuest();
    const auto& done = dq->dailyQuestDone;
    const auto& claimed = dq->dailyQuestClaimed;
    const auto q = QuestData::GetDailyQuestData();
    // Ensures at least six progress values and as many records, enough for quests 0 to 5.
    if (q.size() < p.size() || p.size() < 6) return;
    if (mainQuestCtrl) mainQuestCtrl->LoadMainQuestData(*q[0], p[0], done[0], claimed[0]);
    for (std::size_t i = 1; i <= dailyQuestCtrls.size() && i < q.size(); ++i) {
        // Quest 0 has its own row, so quest i sits in slot i - 1: quest 1 in slot 0, quest 5 in
        // slot 4.
        DailyQuestCtrl* row = dailyQuestCtrls[i - 1].get();
        if (!row) continue;
        row->gameObject()->SetActive(!claimed[i]);
        if (!claimed[i]) row->LoadQuestData(*q[i], p[i], false);
    }
}
