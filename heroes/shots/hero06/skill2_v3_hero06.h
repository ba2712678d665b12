#pragma once
// Hero 06's charged blast: stays where it is put, playing; keeps its lifetime after contact.
#include "heroes/frame/hero_skill_object.h"

class Skill2V3_Hero06 : public ae::Cloneable<Skill2V3_Hero06, HeroSkillObject> {
public:
    Skill2V3_Hero06();
};
