#pragma once
// Hero 30's body. Skill 2: the standard routine (0.5, 0.1) with a staying blast answered by two
// hits. Skill 3 holds the opponent, rushes at it, strikes five times, moves beside it and sends
// its twin-anchor beam from between the animation controller's two anchors, answered by the
// four-hit series.
//
// In a hero asset: "body": "Hero30_CoreV3", "anim": "Hero30_AnimV3" (its anchors skill3FinalTrans1
// and skill3FinalTrans2, its effect effSkill3Final); effects effHitSkill2 (pooled), extras.live
// ["effHitSkill3"], extras.templates hitSkill3V3_Final.
#include "battle/fighter/core_controller_v3.h"

class Hero30_CoreV3 : public CoreControllerV3 {
public:
    static constexpr float kBeside = 2.5f;  // above (facing right) or below the opponent

    // One of the ultimate's four middle strikes: hit type, duration and the wait after it.
    struct Strike {
        int hitType;
        float duration;
        float wait;
    };
    static const Strike kStrikes[4];

    void Awake() override;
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

    // The beam's start: between the two anchors, half a unit along the aim (the body's own
    // position when its animation controller is not hero 30's).
    ae::Vec2 BeamPoint() const;

    Template hitSkill3V3_Final;
};
