#pragma once
// The beam hero's body. Skill 2 fires the clashing beam (Skill2Type2V3): it grows toward the
// opponent, and half a second after touching it this body deals the beam's hit; against the
// opponent's beam it locks in a clash that the scene's Skill2Type2CollisionCtrl decides. The cast
// stays open until the beam ends (hit, lifetime, lost clash or the clash's time limit). Skill 3
// is a projectile followed by a two-hit series.
//
// In a hero asset: "body": "Hero14_1_CoreV3"; skills.skill2Pbs {"class": "Skill2Type2V3", ...};
// skills.skill3Pbs a skill object that reports its contact as skill 3 (e.g. "Skill3V3_Hero14");
// effects effHitSkill2, effHitSkill3; sounds skill2Sounds [charge, beam, beam contact],
// hitSkill2Sounds [impact, after], hitSkill3Sounds [impact].
#include <cstdint>

#include "battle/fighter/core_controller_v3.h"

class Skill2Type2V3;

class Hero14_1_CoreV3 : public CoreControllerV3 {
public:
    static constexpr float kLaunchLead = 0.4f;        // from LAUNCH to the beam
    static constexpr float kHitEffectLead = 0.05f;    // from the beam's contact hook to the effect
    static constexpr float kHitLead = 0.1f;           // from the effect to the beam's hit

    void Start() override;
    void Update() override;
    void CompleteSkill(SkillV3* skill) override;
    void CompleteSkill2(SkillV3* skill2) override;
    void CompleteWinSkill2(SkillV3* skill2) override;
    void CompleteLostSkill2(SkillV3* skill2) override;
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void StartSkill2() override;
    void OnSkill2CollisionTarget(SkillV3* skill2) override;
    void OnSkill2InteractTarget() override;
    ae::Routine EndHitSkill2Coroutine(ae::Transform* effect) override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;
    void StartSkill3() override;
    void OnSkill3CollisionTarget(SkillV3* skill3) override;

    ae::Routine OnSkill2CollisionTargetCoroutine(SkillV3* skill2);
    ae::Routine OnSkill3CollisionTargetCoroutine(SkillV3* skill3);

private:
    // Out of the list, back to the pool and at rest.
    void PutAwayBeam(SkillV3* skill2);
    // The cast is over without a beam in flight.
    void EndCast();

    std::uint32_t casts_ = 0;  // skill-2 casts begun, so a routine knows whether its cast is still the last
};
