/*
 * Puts a milestone button into one of three states. Each state method sets the dimming, the
 * claimed mark and the interactable flag together, so the states can follow one another in any
 * order.
 */
#include "menu/meta/wheel/btn_claim_spin_reward.h"

#include "engine/core/log.h"
#include "engine/ui/format.h"

void BtnClaimSpinReward::SetClaimed() {
    ae::Log::Info("set claimed");
    if (canva) {
        canva->alpha = kDimAlpha;
        canva->SetEnabled(true);
    }
    if (claimedTxt) claimedTxt->SetActive(true);
    if (btn) btn->interactable = false;
}

void BtnClaimSpinReward::SetActiveClaim() {
    ae::Log::Info("set active claim");
    // Disabling the group ends the dimming, so its alpha can stay as it was.
    if (canva) canva->SetEnabled(false);
    if (claimedTxt) claimedTxt->SetActive(false);
    if (btn) btn->interactable = true;
}

void BtnClaimSpinReward::SetInactiveClaim() {
    if (canva) {
        canva->alpha = kDimAlpha;
        canva->SetEnabled(true);
    }
    if (claimedTxt) claimedTxt->SetActive(false);
    if (btn) btn->interactable = false;
}

void BtnClaimSpinReward::SetBtnClaimSpin(const LuckyWheelClaimData& claimData) {
    if (rewardTxt) rewardTxt->text = ae::fmt::Grouped(claimData.amount);
}
