#pragma once
// Hero 30's ultimate beam: stays where it is put, playing; logs each contact.
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero30 : public ae::Cloneable<Skill3V3_Hero30, HeroSkillObject> {
public:
    Skill3V3_Hero30();

protected:
    void SeeContact(ae::Collider2D* other) override;
};
