#pragma once
// Hero 30's charged blast: stays where it is put, playing.
#include "heroes/frame/hero_skill_object.h"

class Skill2V3_Hero30 : public ae::Cloneable<Skill2V3_Hero30, HeroSkillObject> {
public:
    Skill2V3_Hero30();
};
