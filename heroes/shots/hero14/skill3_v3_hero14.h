#pragma once
// Hero 14's ultimate shot (also the beam form's): aimed once at the opponent's body, it stops
// at the first touch and leaves the rest to its author's series.
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero14 : public ae::Cloneable<Skill3V3_Hero14, HeroSkillObject> {
public:
    Skill3V3_Hero14();
};
