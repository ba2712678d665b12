#pragma once
// One daily quest row: its description, coin and gem reward, progress and claim.
#include "data/entity_daily_quest.h"
#include "menu/meta/quests/qa_row_ctrl.h"

class DailyQuestCtrl : public QARowCtrl {
public:
    const EntityDailyQuest* questData = nullptr;  // the shared record shown
    ae::Ref<ae::UILabel> coinRewardText;
    ae::Ref<ae::UILabel> gemRewardText;

    // The row of quest 0: claimable when done and not claimed.
    void LoadMainQuestData(const EntityDailyQuest& q, int questProgress, bool questDone, bool questClaimed);
    // A row of quests 1 to 5: claimable once the progress reaches the goal.
    void LoadQuestData(const EntityDailyQuest& q, int questProgress, bool questDone);
    void ClaimDoneQuest();

private:
    void Texts(const EntityDailyQuest& q);
};
