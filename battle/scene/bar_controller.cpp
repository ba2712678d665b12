/*
 * Turns a fighter's announced HP and Ki into bar fills and text: each announcement is stored, then
 * shown, so that enabling can replay it. Widgets left unset are skipped.
 */
#include "battle/scene/bar_controller.h"

#include <cmath>

namespace {

// The whole part, cut toward zero; 0 for a value that is not a number.
std::string Whole(float v) { return std::to_string(std::isfinite(v) ? static_cast<long long>(std::trunc(v)) : 0LL); }

}  // namespace

void BarController::OnEnable() {
    // Until a first announcement this shows the field defaults: Ki 100 of 200, a half-full bar.
    SetMpBar(ki, maxKi);
    SetHpBar(hp / maxHp);
}

void BarController::OnHpChange(float newHp, float newMaxHp) {
    hp = newHp;
    maxHp = newMaxHp;
    SetHpBar(hp / maxHp);
}

void BarController::OnKiChange(float currentKi, float newMaxKi) {
    ki = currentKi;
    maxKi = newMaxKi;
    SetMpBar(currentKi, newMaxKi);
}

void BarController::SetMpBar(float currentMp, float fullKi) {
    SetKiBar(currentMp / fullKi);
    // Cut, not rounded: 99.9 of 200 reads "99/200", while the fill keeps the fraction.
    if (mpTxt) mpTxt->text = Whole(currentMp) + "/" + Whole(fullKi);
}

void BarController::SetHpBar(float ratio) {
    if (hpProgressor) hpProgressor->value = ratio;
    if (hpRedProgressor) hpRedProgressor->value = ratio;
}

void BarController::SetKiBar(float ratio) {
    if (mpProgressor) mpProgressor->value = ratio;
}

void BarController::SetHeroName(const std::string& heroName) {
    if (nameTxt) nameTxt->text = heroName;
}

void BarController::ShowPortrait(const HeroPortrait& p) {
    // Kept even when heroImg is unset, so portrait() still answers.
    portrait_ = p;
    if (heroImg) heroImg->portrait = p;
}
