#pragma once
// Hero 31: skill 2 puts a standing burst at its anchor that answers a touch with a four-hit series;
// the ultimate is a shot along the aim that hits on its own, then a two-hit series. The ultimate's
// close-up lasts the skill-2 charge time. Timed completion.
#include "battle/fighter/core_controller_v3.h"

class Hero31_CoreV3 : public CoreControllerV3 {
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
    ae::Routine OnSkill3CollisionTargetCoroutine(SkillV3* skill3);
};
