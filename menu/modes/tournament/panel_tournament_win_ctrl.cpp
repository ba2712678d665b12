/*
 * Writes the reward amounts with grouped digits and switches between two button sets, showing one
 * as it hides the other, with either button object allowed to be absent.
 */
#include "menu/modes/tournament/panel_tournament_win_ctrl.h"

#include "engine/ui/format.h"

void PanelTournamentWinCtrl::SetRewards(const EntityReward& reward) {
    if (coinText) coinText->text = ae::fmt::Grouped(reward.coin);
    if (gemText) gemText->text = ae::fmt::Grouped(reward.gem);
}

void PanelTournamentWinCtrl::ShowBtnRewardsObj() {
    if (btnRewardsObj) btnRewardsObj->SetActive(true);
    if (btnAfterAdsObj) btnAfterAdsObj->SetActive(false);
}

void PanelTournamentWinCtrl::ShowBtnAfterAdsObj() {
    if (btnRewardsObj) btnRewardsObj->SetActive(false);
    if (btnAfterAdsObj) btnAfterAdsObj->SetActive(true);
}
