#pragma once
// Hero 80: the base body's skill 2; the ultimate is hero 20's eight-hit flurry and orb.
// Immediate completion.
#include "battle/fighter/core_controller_v3.h"

namespace ae {
class ParticleSystem;
}

class Hero80_CoreV3 : public CoreControllerV3 {
public:
    void CompleteSkill(SkillV3* skill) override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;
    void StartSkill3() override;
    void OnSkill3CollisionTarget(SkillV3* skill3) override;

    ae::Routine OnSkill3CollisionTargetCoroutine();

    ae::Ref<ae::ParticleSystem> effHitSkill3_Attack;
};
