#pragma once
// Hero 6: staying bursts in both skills, each followed by a four-hit series (the skill-3 series
// with the skill-2 hit sounds); the bursts end by their lifetime; timed completion.
#include "battle/fighter/core_controller_v3.h"

class Hero06_CoreV3 : public CoreControllerV3 {
public:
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
};
