#pragma once
// The player's HP and Ki bar. Only the members the player's controller calls are here so far; the
// HUD work completes the class.
#include <string>

#include "data/hero_portrait.h"
#include "engine/core/world.h"

class HeroBarCtrl : public ae::Behaviour {
public:
    void OnHpChange(float /*hp*/, float /*maxHp*/) {}
    void OnKiChange(float /*currentKi*/, float /*maxKi*/) {}
    void SetHeroName(const std::string& /*heroName*/) {}
    void SetHeroImg(const HeroPortrait& /*heroSprite*/, bool /*flip*/) {}
};
