#pragma once
// Hero 14's ultimate shot (also the beam form's): aimed once at the opponent's body when launched,
// it flies at its speed and stops at the first touch of that body, then leaves the rest to its
// author's skill-3 series. No hit of its own.
#include "battle/fighter/skill_v3.h"

class Skill3V3_Hero14 : public ae::Cloneable<Skill3V3_Hero14, SkillV3> {
public:
    Skill3V3_Hero14();

    void Launch() override;
    void OnTriggerEnter2D(ae::Collider2D* other) override;

    bool collided() const { return collision; }
};
