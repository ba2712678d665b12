#pragma once
// Hero 06's ultimate blast: stays where it is put, playing; keeps its lifetime after contact.
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero06 : public ae::Cloneable<Skill3V3_Hero06, HeroSkillObject> {
public:
    Skill3V3_Hero06();
};
