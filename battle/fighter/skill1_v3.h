#pragma once
// The basic projectile (skill 1 of every fighter): flies at the opponent and writes its own hit.
#include "battle/fighter/skill_v3.h"

class Skill1V3 : public ae::Cloneable<Skill1V3, SkillV3> {
public:
    Skill1V3();

    void Launch() override;
    void OnTriggerEnter2D(ae::Collider2D* other) override;
    void SetHitType(int type) { hitType = type; }
    int currentHitType() const { return hitType; }
};
