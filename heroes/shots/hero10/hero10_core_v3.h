#pragma once
// Hero 10: a shot in each skill; a two-hit series on the skill-2 contact, a five-hit series with
// two effects on the skill-3 contact; immediate completion.
#include "battle/fighter/core_controller_v3.h"
#include "heroes/frame/hero_skill_frame.h"

class Hero10_CoreV3 : public CoreControllerV3 {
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
    ae::Routine OnSkill3CollisionTargetCoroutine();

    // Two effects of the kind's template: A placed at the first light hit and played from the
    // second on, B played with the finisher; four light hits (k, 0..3) 0.1, 0.1, 0.1 and 0.2 s
    // apart, the finisher (K, m, delay), the closing sound, A once more, both back. Hero 14's
    // skill 2 runs it too.
    static ae::Routine TwoEffectSeries(CoreControllerV3& body, HeroSkillFrame::Kind kind, float k, float K, float m,
                                       float delay);
};
