/*
 * Switches a boost tile between taken and available through one shared function, so both looks set
 * the same parts.
 */
#include "menu/meta/boosts/btn_boost_ctrl.h"

#include "style/style_kit.h"

namespace {
// Each reference is tested on its own, so a partly wired button still updates.
void Apply(BtnBoostCtrl& b, bool used) {
    if (b.canvasGroup) b.canvasGroup->alpha = used ? BtnBoostCtrl::kUsedAlpha : 1.f;
    if (b.usedImg) b.usedImg->SetActive(used);
    if (b.btnBoost) {
        b.btnBoost->interactable = !used;
        kit::ShowButton(b.btnBoost.get(), !used);  // the taken mark stands in its place
    }
    if (b.adsImg) b.adsImg->SetActive(!used);
}
}  // namespace

void BtnBoostCtrl::ShowUsed() { Apply(*this, true); }
void BtnBoostCtrl::HideUsed() { Apply(*this, false); }
