#pragma once
// Hero 31's ultimate shot: flies along the director its body set, stops and hits on its own.
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero31 : public ae::Cloneable<Skill3V3_Hero31, HeroSkillObject> {
public:
    Skill3V3_Hero31();
};
