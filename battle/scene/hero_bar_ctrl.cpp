/*
 * Hands the portrait on to ShowPortrait; the flip argument is ignored.
 */
#include "battle/scene/hero_bar_ctrl.h"

void HeroBarCtrl::SetHeroImg(const HeroPortrait& heroSprite, bool /*flip*/) { ShowPortrait(heroSprite); }
