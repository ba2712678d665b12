/*
 * Marks the day tiles around a given day and lets the claim sub-panel open only while a gift can
 * be taken. DayDue is the test behind both the claim button and ShowPanelClaim, so the look of the
 * button and what a press does rest on the same rule. Enabling the panel closes the sub-panel, so
 * each visit starts on the tiles.
 */
#include "menu/meta/login/panel_daily_reward_ctrl.h"

#include "data/daily_reward_data.h"
#include "data/db.h"
#include "engine/device/clock.h"
#include "engine/ui/ui.h"
#include "menu/meta/login/panel_claim_ctrl.h"
#include "menu/shell/wide_screen.h"
#include "style/style_kit.h"

void PanelDailyRewardCtrl::Start() {
    if (!viewTrans) return;
    switch (ScreenBand()) {
        case WideScreen::Wide: viewTrans->transform()->localScale = {0.92f, 0.92f}; break;
        case WideScreen::UltraWide: {
            const auto& kids = viewTrans->transform()->children();
            if (!kids.empty()) kids.front()->localScale = {0.85f, 0.85f};
            break;
        }
        case WideScreen::Normal: break;
    }
}

void PanelDailyRewardCtrl::OnEnable() { HidePanelClaim(); }

// False until the save is loaded, and for a day outside 0 to kLastDay; a stored date equal to
// today's means the gift was already taken today.
bool PanelDailyRewardCtrl::DayDue() {
    Db* db = ae::FindObjectOfType<Db>(true);
    return db && db->loadDbSuccess() && db->rewardDay() >= 0 && db->rewardDay() <= DailyRewardData::kLastDay &&
           db->rewardDateStr() != ae::Clock::ShortDateToday();
}

void PanelDailyRewardCtrl::ShowReward(int rewardId) {
    shownDay = rewardId;
    if (btnClaim) {
        const bool due = DayDue();
        btnClaim->interactable = due;
        kit::SetButtonText(btnClaim.get(), due ? "Claim" : "Come back tomorrow");
    }
    for (int i = 0; i < static_cast<int>(rewardCtrls.size()); ++i) {
        DailyRewardCtrl* tile = rewardCtrls[i].get();
        if (!tile) continue;
        // With rewardId 2, tiles 0 and 1 are claimed, tile 2 is selected and the later ones are
        // normal.
        if (i < rewardId)
            tile->ShowClaimed();
        else if (i == rewardId)
            tile->ShowSelected();
        else
            tile->ShowNormal();
    }
}

void PanelDailyRewardCtrl::ShowPanelClaim() {
    if (panelClaim && DayDue()) panelClaim->gameObject()->SetActive(true);
}

void PanelDailyRewardCtrl::HidePanelClaim() {
    if (panelClaim) panelClaim->gameObject()->SetActive(false);
}
