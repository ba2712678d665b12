/*
 * Draws a story level in one of three looks, all through Set, which keeps the color, the stars and
 * the button in agreement. A finished special level shows its stars but cannot be pressed.
 */
#include "menu/modes/story/story_level_ctrl_v2.h"

#include "menu/modes/story/story_controller_v2.h"

void StoryLevelCtrlV2::Set(Look look, bool pressable, int nStars) {
    look_ = look;
    if (btnAttack) btnAttack->interactable = pressable;
    if (starsCtrl) {
        starsCtrl->gameObject()->SetActive(look != Look::Off);
        starsCtrl->ShowStars(nStars);
    }
    if (levelImg) levelImg->color = look == Look::On ? onSprite : look == Look::Off ? offSprite : specialSprite;
}

void StoryLevelCtrlV2::SetOffLevel() { Set(Look::Off, false, 0); }
void StoryLevelCtrlV2::SetOnLevel(int nStars) { Set(Look::On, true, nStars); }
void StoryLevelCtrlV2::SetFinishSpecialLevel(int nStars) { Set(Look::FinishSpecial, false, nStars); }

void StoryLevelCtrlV2::AttackLevel() {
    // Repeats the button's state for calls that do not come from a click, so a locked level opens
    // no attack panel.
    if (btnAttack && !btnAttack->interactable) return;
    if (StoryControllerV2* c = StoryControllerV2::Instance.get()) c->ShowPanelAttack(state, level);
}
