#pragma once
// Hero 29's body. Skill 2 puts its skill-2 object on the fighter (it moves with it and makes its
// own hit on contact); the cast ends 0.3 s after. Skill 3 spawns nothing: after the close-up the
// fighter is set one unit above the opponent, holds it and slams it down with the body's power.
//
// In a hero asset: "body": "Hero29_CoreV3"; skills.skill2Pbs a skill object that stays and hits
// (e.g. "Skill2V3_Hero29"); effects effHitSkill2 (pooled) and extras.live ["effHitSkill3"].
#include "battle/fighter/core_controller_v3.h"

class Hero29_CoreV3 : public CoreControllerV3 {
public:
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void StartSkill2() override;
    void OnSkill2CollisionTarget(SkillV3* skill2) override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Routine OnSkill2CollisionTargetCoroutine(SkillV3* skill2);
};
