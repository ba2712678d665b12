#pragma once
// Hero 33's body. Skill 2: a homing shot (the standard routine with leads 0.4 and 0.4 and one more
// tenth of a second before the end) answered by a short series. Skill 3, the cinematic: after the
// close-up it teleports 1.5 units short of the opponent, strikes seven times with the body's own
// power along the aim taken at the teleport, then sends its skill-3 object, whose contact starts
// a series of its own. Objects are retired at once (immediate completion).
//
// In a hero asset: "body": "Hero33_CoreV3"; skills.skill2Pbs a skill object that stops at contact
// (e.g. "Skill2V3_Hero33"), skills.skill3Pbs one that keeps its lifetime (e.g. "Skill3V3_Hero33");
// effects effHitSkill2, effHitSkill3 (pooled); extras.effects effHitSkill3_Attack.
#include "battle/fighter/core_controller_v3.h"

namespace ae {
class ParticleSystem;
}

class Hero33_CoreV3 : public CoreControllerV3 {
public:
    static constexpr float kStandOff = 1.5f;

    // One blow of the cinematic: damage k × the body's power, hit type, knock-back, duration,
    // delay, and the wait after it.
    struct Blow {
        float k;
        int hitType;
        float magnitude;
        float duration;
        float delay;
        float wait;
    };
    static const Blow kBlows[7];

    void Awake() override;
    void CompleteSkill(SkillV3* skill) override;
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void StartSkill2() override;
    void OnSkill2CollisionTarget(SkillV3* skill2) override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;
    void StartSkill3() override;
    void OnSkill3CollisionTarget(SkillV3* skill3) override;

    ae::Routine OnSkill2CollisionTargetCoroutine(SkillV3* skill2);
    ae::Routine OnSkill3CollisionTargetCoroutine();

    ae::Ref<ae::ParticleSystem> effHitSkill3_Attack;
};
