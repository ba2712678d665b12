/*
 * Dims a skill button while the player's ki is below its threshold and shrinks it while pressed.
 * Start subscribes to the player's ki changes, each change may switch btnStatus, and a click reads
 * that status to decide whether a warning is due. The click handler does not launch the skill.
 */
#include "battle/fighter/btn_effect_v3.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/scene/gp_v3.h"
#include "battle/scene/gpui_ctrl.h"

namespace {

ae::Color WithAlpha255(ae::Color c, int alpha) { return c.WithAlpha(static_cast<float>(alpha) / 255.f); }

}  // namespace

InputControllerV3* BtnEffectV3::FindPlayerCtrl() {
    if (GPV3::Instance && GPV3::Instance->inputPlayerCtrl) return GPV3::Instance->inputPlayerCtrl.get();
    // Fallback when the scene object or its player reference is not set; the result may still be
    // null.
    for (InputControllerV3* c : ae::World::Current().FindObjectsOfType<InputControllerV3>())
        if (c->inputType == InputType::PLAYER) return c;
    return nullptr;
}

void BtnEffectV3::Start() {
    button_ = GetComponent<ae::VirtualButton>();
    // A button without a positive threshold never follows ki.
    if (kiThreshold <= 0) return;
    InputControllerV3* player = FindPlayerCtrl();
    if (!player) return;
    kiSource_ = player;
    kiToken_ = player->onKiChange.Subscribe([this](float currentKi, float maxKi) { KiChange(currentKi, maxKi); });
}

void BtnEffectV3::OnDestroy() {
    // The callback captures this, so it must be removed before the button goes.
    if (kiThreshold > 0 && kiSource_) kiSource_->onKiChange.Unsubscribe(kiToken_);
    kiToken_ = 0;
}

void BtnEffectV3::OnEnable() { transform()->localScale = {1, 1}; }

void BtnEffectV3::KiChange(float currentKi, float /*maxKi*/) {
    const bool normal = GPV3::Instance && GPV3::Instance->gameDevMode == GameplayMode::Normal;
    // Outside Normal mode, or with no GPV3 instance, ki never dims the button.
    if (!normal) {
        SetBtnActive();
        return;
    }
    // Colours change only on a crossing: with a threshold of 30, falling to 29 dims once and
    // reaching 30 restores.
    if (currentKi < kiThreshold) {
        if (btnStatus) SetBtnDeactive();
    } else if (currentKi >= kiThreshold && !btnStatus) {
        SetBtnActive();
    }
}

void BtnEffectV3::SetBtnActive() {
    btnStatus = true;
    if (!button_) return;
    button_->normalColor = WithAlpha255(button_->normalColor, 255);
    button_->pressedColor = button_->normalColor;
    button_->ApplyColors();
}

void BtnEffectV3::SetBtnDeactive() {
    btnStatus = false;
    if (!button_) return;
    button_->normalColor = WithAlpha255(button_->normalColor, kDimmedAlpha);
    button_->pressedColor = button_->normalColor;
    button_->ApplyColors();
}

void BtnEffectV3::OnBtnDown() { transform()->localScale = {kPressedScale, kPressedScale}; }

void BtnEffectV3::OnBtnUp() { transform()->localScale = {1, 1}; }

void BtnEffectV3::OnBtnClick() {
    if (btnStatus) return;
    InputControllerV3* player = FindPlayerCtrl();
    // No warning while a skill is already being launched.
    if (player && player->inputLaunchSkill) return;
    if (GPUICtrl::Instance) GPUICtrl::Instance->ShowWarningText();
}
