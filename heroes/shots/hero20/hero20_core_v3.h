#pragma once
// Hero 20: skill 2 is a shot followed by four light hits and a finisher; the ultimate jumps to
// 1.5 units short of the opponent, strikes it eight times with the body's own power, then fires
// its orb from the skill-2 anchor, whose impact plays the same series. Immediate completion.
#include "battle/fighter/core_controller_v3.h"
#include "heroes/frame/hero_skill_frame.h"

namespace ae {
class ParticleSystem;
}

class Hero20_CoreV3 : public CoreControllerV3 {
public:
    void CompleteSkill(SkillV3* skill) override;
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

    // The effect the flurry moves onto the opponent at every hit ("effHitSkill3_Attack").
    ae::Ref<ae::ParticleSystem> effHitSkill3_Attack;

    // ---- shared with heroes 19 and 80
    // The impact series: opening sound, effect A, light hits (0.1, 0..3) 0.1, 0.1, 0.1 and 0.2 s
    // apart (A played again at the third), A back, effect B with the finisher (K, m, delay), the
    // closing sound, B back 0.4 s later. Sounds from the hit-skill-2 slots; effects of the kind.
    static ae::Routine ImpactSeries(CoreControllerV3& body, HeroSkillFrame::Kind kind, float K, float m, float delay,
                                    bool shakeFirst = false);
    // The close-up of the ultimate, the jump short of the opponent, then the eight-hit flurry,
    // the orb and the end. d and the opponent are taken once, at the jump.
    static ae::Routine EightHitUltimate(CoreControllerV3& body, ae::ParticleSystem* attackEffect);
    // 1.5 units short of the opponent along d; d, the opponent body as taken.
    static CoreControllerV3* JumpShortOf(CoreControllerV3& body, ae::Vec2& d);
    // Moves the attack effect onto the opponent (while it exists).
    static void MoveEffectTo(ae::ParticleSystem* effect, CoreControllerV3* target);
};
