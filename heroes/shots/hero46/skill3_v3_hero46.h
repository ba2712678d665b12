#pragma once
// Hero 46's ultimate wave: grows from (1, 1) to its full size in a moment where it is put.
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero46 : public ae::Cloneable<Skill3V3_Hero46, HeroSkillObject> {
public:
    Skill3V3_Hero46();
};
