/*
 * Draws the progress and claim states shared by both kinds of row. ShowClaimable and HideClaimable
 * decide whether the button is visible, while SetClaimButton sets only its text and whether it can
 * be pressed, so the rows use them together.
 */
#include "menu/meta/quests/qa_row_ctrl.h"

#include <string>

#include "engine/ui/ui.h"

void QARowCtrl::LoadDailyProgress(int progress, int goal) {
    // Progress 3 of 4 gives 0.75; a goal of 0 gives a full bar instead of a division by zero.
    if (progressor) progressor->value = goal != 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 1.f;
    if (questProgressText) questProgressText->text = std::to_string(progress) + " / " + std::to_string(goal);
}

void QARowCtrl::ShowClaimable() {
    if (bgImg) bgImg->color = claimableSprite;
    if (btnClaim) btnClaim->gameObject()->SetActive(true);
    if (progressObj) progressObj->SetActive(false);
}

void QARowCtrl::HideClaimable() {
    if (bgImg) bgImg->color = normalSprite;
    if (btnClaim) btnClaim->gameObject()->SetActive(false);
    if (progressObj) progressObj->SetActive(true);
}

void QARowCtrl::SetClaimButton(bool claimed) {
    if (!btnClaim) return;
    btnClaim->interactable = !claimed;
    if (auto* text = ae::ui::Find<ae::UILabel>(btnClaim->gameObject(), "Text")) text->text = claimed ? "claimed" : "Claim";
}
