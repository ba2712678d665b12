#pragma once
// Hero 33's ultimate blast: stays, playing, and hits on its own at contact.
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero33 : public ae::Cloneable<Skill3V3_Hero33, HeroSkillObject> {
public:
    Skill3V3_Hero33();
};
