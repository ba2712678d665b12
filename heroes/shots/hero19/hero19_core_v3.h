#pragma once
// Hero 19: skill 2 is hero 20's shot and series; the ultimate jumps to 1.5 units short of the
// opponent, strikes it three times with the body's own power, then fires its orb, whose impact
// plays the series. Immediate completion.
#include "battle/fighter/core_controller_v3.h"

namespace ae {
class ParticleSystem;
}

class Hero19_CoreV3 : public CoreControllerV3 {
public:
    void CompleteSkill(SkillV3* skill) override;
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void StartSkill2() override;
    void OnSkill2CollisionTarget(SkillV3* skill2) override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;
    void StartSkill3() override;
    void OnSkill3CollisionTarget(SkillV3* skill3) override;

    ae::Routine OnSkill2CollisionTargetCoroutine();
    ae::Routine OnSkill3CollisionTargetCoroutine();

    ae::Ref<ae::ParticleSystem> effHitSkill3_Attack;
};
