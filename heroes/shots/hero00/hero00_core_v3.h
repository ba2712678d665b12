#pragma once
// Hero 0: a shot in each skill, each stopped at contact and followed by a series; the
// opponent stays warned for the whole skill-2 cast; completion is immediate.
#include "battle/fighter/core_controller_v3.h"

class Hero00_CoreV3 : public CoreControllerV3 {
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

    ae::Routine OnSkill2CollisionTargetCoroutine(SkillV3* skill2);
    ae::Routine OnSkill3CollisionTargetCoroutine(SkillV3* skill3);
};
