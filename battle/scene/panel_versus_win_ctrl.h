#pragma once
// The win panel and its three looks: the reward with receive and x3, the tripled reward with its
// own receive button after a video, and the story progress with its navigation.
#include "battle/scene/gp_collect_effect_mng.h"
#include "data/entity_reward.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"

class PanelVersusWinCtrl : public ae::Behaviour {
public:
    static constexpr int kStoryLevels = 9;

    ae::Ref<ae::UILabel> rewardCoins;
    ae::Ref<ae::GameObject> rewardObj;
    ae::Ref<ae::GameObject> btnRewardsObj;
    ae::Ref<ae::GameObject> btnRewardAdsObj;
    ae::Ref<ae::GameObject> btnNavStoryModeObj;
    ae::Ref<ae::GameObject> storyProgressObj;
    ae::Ref<ae::UIProgressBar> storyProgress;
    ae::Ref<ae::UILabel> txtProgress;
    ae::Ref<ae::GameObject> btnEnd;
    ae::Ref<ae::GameObject> btnMap;
    ae::Ref<ae::GameObject> btnNext;
    ae::Ref<GPCollectEffectMng> effectMng;

    void ShowReward();
    void ShowRewardAds();
    void ShowNavStoryMode();
    void ShowStoryProgress();
    // The reward label: the coins in "{0,10:N0}".
    void SetReward(const EntityReward& reward);
};
