#pragma once
// The login-reward panel: seven day tiles with the due day highlighted, and the claim sub-panel
// that pays the day's gift.
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "menu/meta/login/daily_reward_ctrl.h"

class PanelClaimCtrl;

class PanelDailyRewardCtrl : public ae::Behaviour {
public:
    std::vector<ae::Ref<DailyRewardCtrl>> rewardCtrls;  // one per day, in day order
    ae::Ref<PanelClaimCtrl> panelClaim;
    ae::Ref<ae::GameObject> viewTrans;  // scaled on wide screens
    ae::Ref<ae::UIButton> btnClaim;     // opens the claim sub-panel while a day is due
    int shownDay = -1;                  // the day the tiles were last marked for

    void Start() override;
    void OnEnable() override;

    // Tiles below rewardId claimed, rewardId selected, the rest normal.
    void ShowReward(int rewardId);
    // Opens the claim sub-panel, only while a day's gift is due (not yet taken today).
    void ShowPanelClaim();
    static bool DayDue();
    void HidePanelClaim();
    void ClaimReward() {}
};
