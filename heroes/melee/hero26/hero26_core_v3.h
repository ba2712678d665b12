#pragma once
// Hero 26's body. Skill 2: the standard routine (0.4, 0.3) with its slowing shot
// (Skill2V3_Hero26) and the two-hit series. Skill 3 spawns nothing: after the close-up the
// fighter is set down 1.5 units short of the opponent and strikes nine times with the body's own
// power, along the aim taken when it was set down.
//
// In a hero asset: "body": "Hero26_CoreV3"; skills.skill2Pbs {"class": "Skill2V3_Hero26", ...};
// effects effHitSkill2 (pooled) and extras.live ["effHitSkill3"].
#include "battle/fighter/core_controller_v3.h"

class Hero26_CoreV3 : public CoreControllerV3 {
public:
    static constexpr float kStandOff = 1.5f;

    // One strike of the ultimate: damage k × the body's power, hit type, knock-back, duration,
    // the battle's attack sound and the wait after it.
    struct Strike {
        float k;
        int hitType;
        float magnitude;
        float duration;
        int sound;
        float wait;
    };
    static const Strike kStrikes[9];

    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void StartSkill2() override;
    void OnSkill2CollisionTarget(SkillV3* skill2) override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Routine OnSkill2CollisionTargetCoroutine(SkillV3* skill2);
};
