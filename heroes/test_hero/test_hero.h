#pragma once
// A hero's action set for trying it out in a scene of its own, apart from the fighter engine:
// five actions, each answered by a subclass. No game flow reaches it.
#include "engine/core/world.h"

class TestHero : public ae::Behaviour {
public:
    float power = 0;
    float hp = 0;
    float ki = 0;

    virtual void LaunchSkill1() = 0;
    virtual void LaunchSkill2();  // writes "Launch Skill 2"
    virtual void LaunchSkill3() = 0;
    virtual void Attack() = 0;
    virtual void Flash() = 0;
};
