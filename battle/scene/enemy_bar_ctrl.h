#pragma once
// The opponent's bar.
#include "battle/scene/bar_controller.h"

class EnemyBarCtrl : public BarController {
public:
    // The portrait shows heroSprite; flip mirrors it (and a later false leaves it as it is).
    void SetHeroImg(const HeroPortrait& heroSprite, bool flip) override;
};
