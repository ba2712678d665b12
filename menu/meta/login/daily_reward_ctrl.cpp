/*
 * Gives a day tile one of three looks by switching its marker, its tick and its dimming group
 * together.
 */
#include "menu/meta/login/daily_reward_ctrl.h"

namespace {
void Look(DailyRewardCtrl& t, bool selected, bool claimed) {
    if (t.selectedObj) t.selectedObj->SetActive(selected);
    // Without a group the claimed mark is left untouched too.
    if (!t.canvasGroup) return;
    t.canvasGroup->SetEnabled(claimed);
    if (t.claimedObj) t.claimedObj->SetActive(claimed);
}
}  // namespace

void DailyRewardCtrl::ShowSelected() { Look(*this, true, false); }
void DailyRewardCtrl::ShowNormal() { Look(*this, false, false); }
void DailyRewardCtrl::ShowClaimed() { Look(*this, false, true); }
