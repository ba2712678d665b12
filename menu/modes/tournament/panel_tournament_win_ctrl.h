#pragma once
// The reward panel of a won tournament: the coins and gems, with the claim and triple-by-video
// buttons, or after a watched video the claim button alone.
#include "data/entity_reward.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class PanelTournamentWinCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UILabel> coinText;
    ae::Ref<ae::UILabel> gemText;
    ae::Ref<ae::GameObject> btnRewardsObj;
    ae::Ref<ae::GameObject> btnAfterAdsObj;

    void OnEnable() override { ShowBtnRewardsObj(); }
    void SetRewards(const EntityReward& reward);
    void ShowBtnRewardsObj();
    void ShowBtnAfterAdsObj();
};
