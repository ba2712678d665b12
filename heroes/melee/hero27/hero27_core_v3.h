#pragma once
// Hero 27's body. Skill 2 spawns nothing: after the skill-3 charge time it dashes 2.5 units short
// of the opponent and strikes four times with the body's own power, along the aim taken at the
// dash. Skill 3: the standard routine and spawn, and the four-hit series with the skill-2 hit
// sounds; the object ends by its own lifetime.
//
// In a hero asset: "body": "Hero27_CoreV3"; skills.skill3Pbs a skill object that keeps its lifetime
// (e.g. "Skill3V3_Hero46"); effects effHitSkill3 (pooled), extras.live ["effHitSkill2"] and
// extras.effects effHitSkill2_Final.
#include "battle/fighter/core_controller_v3.h"

namespace ae {
class ParticleSystem;
}

class Hero27_CoreV3 : public CoreControllerV3 {
public:
    static constexpr float kStandOff = 2.5f;
    static constexpr float kDashTime = 0.1f;

    // One strike of skill 2: the final effect or the plain one, damage k × the body's power, hit
    // type, knock-back, duration, attack type, the battle's attack and combo sounds, the wait.
    struct Strike {
        bool final;
        float k;
        int hitType;
        float magnitude;
        float duration;
        AttackType attackType;
        int attackSound;
        int comboSound;
        float wait;
    };
    static const Strike kStrikes[4];

    void Awake() override;
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;
    void StartSkill3() override;
    void OnSkill3CollisionTarget(SkillV3* skill3) override;

    ae::Routine OnSkill3CollisionTargetCoroutine();

    ae::Ref<ae::ParticleSystem> effHitSkill2_Final;
};
