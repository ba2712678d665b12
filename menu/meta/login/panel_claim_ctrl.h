#pragma once
// The claim sub-panel of the login reward: the day's gift, taken plainly or, for coins and
// gems, tripled by a rewarded video first.
#include <memory>

#include "data/daily_reward.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"

class PanelClaimCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> btnsObj;        // the choice buttons
    ae::Ref<ae::GameObject> btnAfterAdsObj; // shown after a successful video
    ae::Ref<ae::GameObject> itemCoin, itemGem, itemHero;
    ae::Ref<ae::UILabel> textCoin, textGem;
    ae::Ref<ae::UIButton> BtnAds;  // triple by video
    ae::Ref<ae::UIButton> BtnOk;   // takes a hero gift
    ae::Ref<ae::UIButton> BtnNo;   // takes the plain gift

    void OnEnable() override;
    void OnDestroy() override;

    void ShowRewardCoin(int coins);
    void ShowRewardGem(int gems);
    void ShowRewardHero();
    void ClaimX3Reward();
    void WatchAds(bool status);
    // Pays the gift shown and closes the login-reward panel.
    void ClaimReward(bool status);

    const DailyReward& reward() const { return reward_; }
    // A triple-reward video has been asked for and not answered yet.
    bool videoPending() const { return listener_ != 0; }

private:
    void Fill();
    void ShowAfterAds();
    DailyReward reward_;
    ae::EventToken listener_ = 0;
    int requestDay_ = -1;  // the day the video was asked for
    int tripledDay_ = -1;  // the day whose gift a watched video has tripled, kept over a close
};
