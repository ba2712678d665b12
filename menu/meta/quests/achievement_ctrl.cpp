/*
 * Fills an achievement row from its record and the player's level, then passes a press on the
 * claim button to QACtrl along with that same record. The row keeps a pointer to the record, not a
 * copy, so the record must outlive its use here.
 */
#include "menu/meta/quests/achievement_ctrl.h"

#include <algorithm>
#include <string>

#include "menu/meta/quests/qa_ctrl.h"

void AchievementCtrl::LoadAchievementData(const EntityAchievement& data, int progress, int level, bool claimable,
                                          bool claimed) {
    achievementData = &data;
    // A fully claimed row that is still shown names its last level, not one past it.
    const int L = std::clamp(level, 0, std::max(0, static_cast<int>(data.goals.size()) - 1));
    // With three goals and level 3, L is 2 and the last goal is named; with no goals the goal is
    // 0, which LoadDailyProgress draws as a full bar.
    const int goal = data.goals.empty() ? 0 : data.goals[static_cast<std::size_t>(L)];
    if (questDescText) questDescText->text = data.archDesc + " " + std::to_string(goal) + " " + data.unit;
    if (rewardCtrl) {
        const auto& coins = data.rewardCoins;
        const auto& gems = data.rewardGems;
        if (L < static_cast<int>(coins.size()) && coins[L] != 0) rewardCtrl->ShowCoin(coins[L]);
        if (L < static_cast<int>(gems.size()) && gems[L] != 0) rewardCtrl->ShowGem(gems[L]);
        // Each Show call replaces the icon set before it, so on the last level a hero wins over
        // coins or gems.
        if (data.nGoal == L + 1 && data.rewardHero >= 0) rewardCtrl->ShowHero(data.rewardHero);
    }
    if (claimed) {
        HideClaimable();
        // HideClaimable switches the button off, so it has to be switched on again afterwards for
        // the "claimed" text to be seen.
        if (btnClaim) btnClaim->gameObject()->SetActive(true);
        SetClaimButton(true);
    } else {
        SetClaimButton(false);
        if (claimable)
            ShowClaimable();
        else
            HideClaimable();
    }
    LoadDailyProgress(progress, goal);
}

void AchievementCtrl::ClaimDoneAchievement() {
    if (QACtrl* qa = QACtrl::Instance.get(); qa && achievementData) qa->ClaimDoneAchievement(*achievementData);
}
