#pragma once
// Hero 42: skill 2 is a direct strike, two heavy hits written straight onto the opponent after the
// charge (no object); skill 3 an orb that deals its own hit, the body adding the impact effect and
// its sounds. Timed completion.
#include "battle/fighter/core_controller_v3.h"

class Hero42_CoreV3 : public CoreControllerV3 {
public:
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;
    void StartSkill3() override;
    void OnSkill3CollisionTarget(SkillV3* skill3) override;
    ae::Routine EndHitSkill3Coroutine(ae::Transform* effect) override;

    // The direct strike of heroes 42 and 62: threat and charge sound; LAUNCH; threat off; a heavy
    // hit with the effect on the opponent; 0.4 s later the heavy finisher; the cast ends 0.8 s on.
    // Both hits are skill attacks of the controller's power.
    static ae::Routine DirectStrike(CoreControllerV3& body);
};
