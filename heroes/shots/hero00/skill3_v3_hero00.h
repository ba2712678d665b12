#pragma once
// Hero 00's ultimate shot: aimed once at the opponent's body, kept as its target, stops at it.
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero00 : public ae::Cloneable<Skill3V3_Hero00, HeroSkillObject> {
public:
    Skill3V3_Hero00();
};
