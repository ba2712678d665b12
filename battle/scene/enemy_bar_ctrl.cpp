/*
 * Draws the opponent's portrait and mirrors it through a negative x scale.
 */
#include "battle/scene/enemy_bar_ctrl.h"

void EnemyBarCtrl::SetHeroImg(const HeroPortrait& heroSprite, bool flip) {
    ShowPortrait(heroSprite);
    if (flip && heroImg) heroImg->transform()->localScale = {-1, 1};
}
