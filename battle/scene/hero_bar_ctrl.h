#pragma once
// The player's bar.
#include "battle/scene/bar_controller.h"

class HeroBarCtrl : public BarController {
public:
    // The portrait shows heroSprite; flip is ignored.
    void SetHeroImg(const HeroPortrait& heroSprite, bool flip) override;
};
