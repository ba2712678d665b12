/*
 * Fills a daily quest row from its record and progress, and hands that record to QACtrl when the
 * claim button is pressed. Quest 0 becomes claimable by its done flag, the other quests by their
 * progress.
 */
#include "menu/meta/quests/daily_quest_ctrl.h"

#include <string>

#include "menu/meta/quests/qa_ctrl.h"

void DailyQuestCtrl::Texts(const EntityDailyQuest& q) {
    // Only the address is kept, for ClaimDoneQuest to use later, so the record must live on after
    // this call.
    questData = &q;
    if (questDescText) questDescText->text = q.questDesc;
    if (coinRewardText) coinRewardText->text = std::to_string(q.rewardCoins);
    if (gemRewardText) gemRewardText->text = std::to_string(q.rewardGems);
    SetClaimButton(false);
}

void DailyQuestCtrl::LoadMainQuestData(const EntityDailyQuest& q, int questProgress, bool questDone,
                                       bool questClaimed) {
    Texts(q);
    if (questDone && !questClaimed)
        ShowClaimable();
    else
        HideClaimable();
    LoadDailyProgress(questProgress, q.goal);
}

void DailyQuestCtrl::LoadQuestData(const EntityDailyQuest& q, int questProgress, bool) {
    Texts(q);
    LoadDailyProgress(questProgress, q.goal);
    // The same test as in QACtrl::QuestDue: with a goal of 3, progress 3 is claimable and progress
    // 2 is not.
    if (questProgress >= q.goal)
        ShowClaimable();
    else
        HideClaimable();
}

void DailyQuestCtrl::ClaimDoneQuest() {
    if (QACtrl* qa = QACtrl::Instance.get(); qa && questData) qa->ClaimDoneQuest(*questData);
}
