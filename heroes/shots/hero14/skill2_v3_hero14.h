#pragma once
// Hero 14's charged blast: stays, playing, and hits on its own at contact.
#include "heroes/frame/hero_skill_object.h"

class Skill2V3_Hero14 : public ae::Cloneable<Skill2V3_Hero14, HeroSkillObject> {
public:
    Skill2V3_Hero14();
};
