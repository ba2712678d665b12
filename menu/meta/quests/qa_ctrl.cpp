/*
 * Pays the claims sent by the quest and achievement rows. Each claim is checked here against
 * DbQuest, whatever the row was showing, and one that is not due is logged and dropped. A quest is
 * recorded first and its reward shown after; an achievement goes the other way round, because its
 * reward is looked up by the current level.
 */
#include "menu/meta/quests/qa_ctrl.h"

#include "data/db_quest.h"
#include "data/quest_data.h"
#include "engine/core/log.h"
#include "menu/shell/gm.h"

namespace {
DbQuest* Quests() { return ae::FindObjectOfType<DbQuest>(true); }
}  // namespace

// The id must be below both kCount and the number of quest records before it is used as an index;
// otherwise the answer is false.
bool QACtrl::QuestDue(int id) {
    DbQuest* q = Quests();
    const auto quests = QuestData::GetDailyQuestData();
    if (!q || id < 0 || id >= DbQuest::kCount || id >= static_cast<int>(quests.size())) return false;
    const auto i = static_cast<std::size_t>(id);
    if (q->dailyQuestClaimed[i]) return false;
    // Quest 0 by its done flag, the others by their progress, as their rows show them.
    return id == 0 ? q->dailyQuestDone[0] : q->GetDailyProgressQuest()[i] >= quests[i]->goal;
}

// Status set and claimed not set means a reward is waiting; an id out of range is never due.
bool QACtrl::AchievementDue(int id) {
    DbQuest* q = Quests();
    if (!q || id < 0 || id >= DbQuest::kCount) return false;
    const auto i = static_cast<std::size_t>(id);
    return q->achievementStatus[i] && !q->achievementClaimed[i];
}

void QACtrl::ClaimDoneQuest(const EntityDailyQuest& doneQuest) {
    DbQuest* q = Quests();
    if (!q) return;
    if (!QuestDue(doneQuest.questId)) {
        ae::Log::Info(ae::Str("Quest ", doneQuest.questId, " is not due; nothing claimed"));
        return;
    }
    q->ClaimDoneDailyQuest(doneQuest);
    if (GM* gm = GM::Instance.get()) gm->ShowReceiveRewardCoinsAndGems(doneQuest.rewardCoins, doneQuest.rewardGems);
}

void QACtrl::ClaimDoneAchievement(const EntityAchievement& a) {
    DbQuest* q = Quests();
    if (!q) return;
    // The order matters: AchievementDue checks the range of archId, and the || stops there on
    // failure, so achievementState is not indexed with a bad id.
    if (!AchievementDue(a.archId) || !a.HasLevel(q->achievementState[static_cast<std::size_t>(a.archId)])) {
        ae::Log::Info(ae::Str("Achievement ", a.archId, " is not due; nothing claimed"));
        return;
    }
    // Shown first, while the level still names the reward being paid.
    const auto L = static_cast<std::size_t>(q->achievementState[static_cast<std::size_t>(a.archId)]);
    if (GM* gm = GM::Instance.get()) {
        // One reward is shown for each claim, coins before gems, and the hero when the level has
        // neither. With 0 coins and 5 gems at L, the gems are shown.
        if (a.rewardCoins[L] > 0)
            gm->ShowReceiveRewardCoin(a.rewardCoins[L]);
        else if (a.rewardGems[L] >= 1)
            gm->ShowReceiveRewardGem(a.rewardGems[L]);
        else
            gm->ShowReceiveRewardHero(a.rewardHero);
    }
    q->ClaimAchievement(a);
}
