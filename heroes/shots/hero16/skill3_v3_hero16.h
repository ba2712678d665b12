#pragma once
// Hero 16's ultimate blast: stays, playing, and hits on its own at contact.
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero16 : public ae::Cloneable<Skill3V3_Hero16, HeroSkillObject> {
public:
    Skill3V3_Hero16();
};
