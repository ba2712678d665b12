#pragma once
// Hero 62: skill 2 is hero 42's direct strike; skill 3 a projectile followed by a four-hit series.
// Immediate completion.
#include "battle/fighter/core_controller_v3.h"

class Hero62_CoreV3 : public CoreControllerV3 {
public:
    void CompleteSkill(SkillV3* skill) override;
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;
    void StartSkill3() override;
    void OnSkill3CollisionTarget(SkillV3* skill3) override;

    ae::Routine OnSkill3CollisionTargetCoroutine();
};
