#pragma once
// Hero 22's ultimate blast: stays, playing; logs what touches it (an untagged object is ignored).
#include "heroes/frame/hero_skill_object.h"

class Skill3V3_Hero22 : public ae::Cloneable<Skill3V3_Hero22, HeroSkillObject> {
public:
    Skill3V3_Hero22();

protected:
    void SeeContact(ae::Collider2D* other) override;
};
