#pragma once
// Hero 42's ultimate shot: aimed once at the opponent's body, stops and hits on its own.
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero42 : public ae::Cloneable<Skill3V3_Hero42, HeroSkillObject> {
public:
    Skill3V3_Hero42();
};
