#include "battle/scene/panel_versus_win_ctrl.h"

#include <string>

#include "battle/scene/gp_v3.h"
#include "engine/ui/format.h"

namespace {

void SetShown(const ae::Ref<ae::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// The fight's reward; none without a battle manager.
EntityReward CurrentReward() { return GPV3::Instance ? GPV3::Instance->gameReward : EntityReward(); }

}  // namespace

void PanelVersusWinCtrl::SetReward(const EntityReward& reward) {
    if (rewardCoins) rewardCoins->text = ae::fmt::RightN0(reward.coin);
}

void PanelVersusWinCtrl::ShowReward() {
    SetShown(storyProgressObj, false);
    SetShown(rewardObj, true);
    SetReward(CurrentReward());
    SetShown(btnRewardsObj, true);
    SetShown(btnRewardAdsObj, false);
    SetShown(btnNavStoryModeObj, false);
}

void PanelVersusWinCtrl::ShowRewardAds() {
    SetReward(CurrentReward());
    SetShown(btnRewardsObj, false);
    SetShown(btnRewardAdsObj, true);
    SetShown(btnNavStoryModeObj, false);
}

void PanelVersusWinCtrl::ShowNavStoryMode() {
    SetShown(rewardObj, false);
    SetShown(btnRewardsObj, false);
    SetShown(btnRewardAdsObj, false);
    // The navigation first: showing it brings its next button back, and the progress then
    // decides whether next stays (it does not after the chapter's last level).
    SetShown(btnNavStoryModeObj, true);
    SetShown(storyProgressObj, true);
    ShowStoryProgress();
}

void PanelVersusWinCtrl::ShowStoryProgress() {
    int n = 1;
    if (GPV3::Instance && GPV3::Instance->battleInfo) n = GPV3::Instance->battleInfo->storyLevel + 1;
    if (storyProgress) {
        storyProgress->gameObject()->SetActive(true);
        storyProgress->value = static_cast<float>(n) / kStoryLevels;
    }
    if (txtProgress) txtProgress->text = std::to_string(n) + "/" + std::to_string(kStoryLevels);
    const bool last = n >= kStoryLevels;
    SetShown(btnEnd, last);
    SetShown(btnMap, !last);
    SetShown(btnNext, !last);
}
