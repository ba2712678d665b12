#pragma once
// Hero 25's charged shot: flies along the aim and stops at the opponent's body.
#include "heroes/frame/hero_skill_object.h"

class Skill2V3_Hero25 : public ae::Cloneable<Skill2V3_Hero25, HeroSkillObject> {
public:
    Skill2V3_Hero25();
};
