#pragma once
// Hero 26's charged shot: flies along the aim; at its first touch of the opponent's body it hits
// on its own, crawls on at kCrawlSpeed, tells its author and after kCrawlTime flies on at its
// speed. It keeps its lifetime and deals no second hit.
#include "heroes/frame/hero_skill_object.h"

class CoreControllerV3;

class Skill2V3_Hero26 : public ae::Cloneable<Skill2V3_Hero26, HeroSkillObject> {
public:
    static constexpr float kCrawlSpeed = 3.f;
    static constexpr float kCrawlTime = 0.5f;

    Skill2V3_Hero26();

    void OnTriggerEnter2D(ae::Collider2D* other) override;
    ae::Routine OnCollisionTargetCoroutine(CoreControllerV3* targetCtrl);
};
