#pragma once
// Hero 22: a shot for skill 2 (two-hit series), a staying burst for skill 3 (four light hits and a
// finisher, with the skill-2 hit sounds); timed completion.
#include "battle/fighter/core_controller_v3.h"

class Hero22_CoreV3 : public CoreControllerV3 {
public:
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
};
