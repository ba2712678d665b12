#pragma once
// Hero 33's charged shot: aimed once at the opponent's body, stops at it.
#include "heroes/frame/hero_skill_object.h"

class Skill2V3_Hero33 : public ae::Cloneable<Skill2V3_Hero33, HeroSkillObject> {
public:
    Skill2V3_Hero33();
};
