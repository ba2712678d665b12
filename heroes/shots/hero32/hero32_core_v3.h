#pragma once
// Hero 32: skill 2 is one heavy blow straight onto the opponent after the charge (no object); the
// ultimate dashes up to the opponent, strikes it with the body's own power, then puts a burst
// there whose touch starts a four-hit series. Timed completion.
#include "battle/fighter/core_controller_v3.h"

class Hero32_CoreV3 : public CoreControllerV3 {
public:
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;
    void StartSkill3() override;
    void OnSkill3CollisionTarget(SkillV3* skill3) override;

    ae::Routine OnSkill3CollisionTargetCoroutine();

    // The hit effect of the skill-3 series ("effHitSkill3_Final").
    Template effHitSkill3_Final;
};
