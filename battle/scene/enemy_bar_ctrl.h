#pragma once
// The opponent's HP and Ki bar. Only the members the computer's controller calls are here so far;
// the HUD work completes the class.
#include <string>

#include "data/hero_portrait.h"
#include "engine/core/world.h"

class EnemyBarCtrl : public ae::Behaviour {
public:
    void OnHpChange(float /*hp*/, float /*maxHp*/) {}
    void OnKiChange(float /*currentKi*/, float /*maxKi*/) {}
    void SetHeroName(const std::string& /*heroName*/) {}
    void SetHeroImg(const HeroPortrait& /*heroSprite*/, bool /*flip*/) {}
};
