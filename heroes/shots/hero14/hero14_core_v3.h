#pragma once
// Hero 14: a staying burst for skill 2 (it writes its own hit, the series replaces it) and an orb
// for skill 3, launched with its own shake; immediate completion.
#include "battle/fighter/core_controller_v3.h"

class Hero14_CoreV3 : public CoreControllerV3 {
public:
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void StartSkill2() override;
    void OnSkill2CollisionTarget(SkillV3* skill2) override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;
    void StartSkill3() override;
    void OnSkill3CollisionTarget(SkillV3* skill3) override;
    void CompleteSkill(SkillV3* skill) override;

    ae::Routine OnSkill2CollisionTargetCoroutine();
    ae::Routine OnSkill3CollisionTargetCoroutine(SkillV3* skill3);
};
