#pragma once
// Hero 28's ultimate wave: plays where it is put and keeps its lifetime after contact.
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero28 : public ae::Cloneable<Skill3V3_Hero28, HeroSkillObject> {
public:
    Skill3V3_Hero28();
};
