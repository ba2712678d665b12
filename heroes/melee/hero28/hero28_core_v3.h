#pragma once
// Hero 28's body. At creation it lets one skill-3 wave run out high above the arena. Skill 2
// spawns nothing: after the skill-3 charge time it jumps through the opponent (behind it, back,
// then above it) and strikes after each jump with the body's own power, along the aim read from
// where it landed. Skill 3 backs off and sends its wave from three units ahead, turned across the
// aim; the wave's contact starts a three-hit series that first drives the opponent down. Objects
// are retired at once (immediate completion).
//
// In a hero asset: "body": "Hero28_CoreV3"; skills.skill3Pbs {"class": "Skill3V3_Hero28", ...};
// effects effHitSkill2 and effHitSkill3 (both pooled).
#include "battle/fighter/core_controller_v3.h"

class Hero28_CoreV3 : public CoreControllerV3 {
public:
    static constexpr float kJump = 2.f;      // past the opponent, and above it
    static constexpr float kBackOff = 4.f;   // the ultimate's retreat
    static constexpr float kAhead = 3.f;     // where the wave starts, along the aim
    static constexpr float kStartHeight = 30.f;

    void Start() override;
    void CompleteSkill(SkillV3* skill) override;
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine EndHitSkill2Coroutine(ae::Transform* hitSkillTrans) override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;
    void StartSkill3() override;
    void OnSkill3CollisionTarget(SkillV3* skill3) override;

    ae::Routine OnSkill3CollisionTargetCoroutine(SkillV3* skill3);

private:
    // One skill-2 strike: the hit along director, then the pooled effect at the opponent turned
    // by turn degrees, played and put back by EndHitSkill2Coroutine.
    void Strike(ae::Vec2 director, int hitType, float magnitude, float duration, float turn);
};
