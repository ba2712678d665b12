#pragma once
// Hero 29's charged aura: never moves; at contact ends its lifetime and hits on its own.
#include "heroes/frame/hero_skill_object.h"

class Skill2V3_Hero29 : public ae::Cloneable<Skill2V3_Hero29, HeroSkillObject> {
public:
    Skill2V3_Hero29();
};
