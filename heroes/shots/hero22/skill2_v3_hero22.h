#pragma once
// Hero 22's charged shot: flies along the aim and stops at the opponent's body.
#include "heroes/frame/hero_skill_object.h"

class Skill2V3_Hero22 : public ae::Cloneable<Skill2V3_Hero22, HeroSkillObject> {
public:
    Skill2V3_Hero22();
};
