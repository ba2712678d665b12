#pragma once
// Hero 31's charged object: stands at the anchor.
#include "heroes/frame/hero_skill_object.h"

class Skill2V3_Hero31 : public ae::Cloneable<Skill2V3_Hero31, HeroSkillObject> {
public:
    Skill2V3_Hero31();
};
