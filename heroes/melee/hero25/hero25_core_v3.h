#pragma once
// Hero 25's body. Skill 2: the standard routine (0.35, 0.2) with a flying shot and the two-hit
// series. Skill 3 spawns nothing: after the close-up it holds the opponent, rushes at it, strikes
// once without damage and lands a finisher worth twice the controller's power.
//
// In a hero asset: "body": "Hero25_CoreV3"; skills.skill2Pbs a skill object that stops at contact
// (e.g. "Skill2V3_Hero25"); effects effHitSkill2 (pooled) and extras.live ["effHitSkill3"].
#include "battle/fighter/core_controller_v3.h"

class Hero25_CoreV3 : public CoreControllerV3 {
public:
    static constexpr float kRushTime = 0.1f;

    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void StartSkill2() override;
    void OnSkill2CollisionTarget(SkillV3* skill2) override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Routine OnSkill2CollisionTargetCoroutine(SkillV3* skill2);
};
