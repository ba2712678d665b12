#pragma once
// The charge routines the hero animation controllers put together: the lead-first routine, the
// late-effect routine, and the effect steps they and the controllers' own routines share. Every
// animation goes to track 0. An effect that a routine plays without a presence test is a required
// field of the class's assets (RequireEffect logs a missing one once, at wake); the steps still
// test for it, so a broken asset shows less but never stops a fight.
#include <string>

#include "battle/fighter/anim_controller_v3.h"
#include "heroes/frame/hero_skill_frame.h"

namespace ae {
class ParticleSystem;
}

class HeroAnimRoutines {
public:
    using Kind = HeroSkillFrame::Kind;

    // Buff looping; wait lead; the skill's charge effect at its anchor, if set; wait T − lead;
    // launch once. T is the skill's buff time.
    static ae::Routine LeadFirst(AnimControllerV3& a, Kind kind, float lead,
                                 ae::ParticleSystem* atLaunch = nullptr);
    // Skill 3: buff looping; wait T − lead; the hidden effect in place (first placed at local
    // (∓2, 2.5) by the facing, when placeByFacing); wait lead; launch once; wait delay; the charge
    // effect at the skill-3 anchor.
    static ae::Routine LateEffect(AnimControllerV3& a, ae::ParticleSystem* hidden, float lead, float delay,
                                  bool placeByFacing);

    // The skill's names, time, effect and anchor.
    static const std::string& Buff(const AnimControllerV3& a, Kind kind);
    static const std::string& Launch(const AnimControllerV3& a, Kind kind);
    static float BuffTime(const AnimControllerV3& a, Kind kind);
    static ae::ParticleSystem* ChargeEffect(const AnimControllerV3& a, Kind kind);
    static ae::GameObject* Anchor(const AnimControllerV3& a, Kind kind);

    // An effect moved to the world position of an object, then played; played where it stands.
    static void PlayAt(ae::ParticleSystem* effect, const ae::GameObject* where);
    static void PlayInPlace(ae::ParticleSystem* effect);
    // The body's world position (the fighter's middle).
    static const ae::GameObject* BodyOf(const AnimControllerV3& a);

    // The asset's extra effect of that name; logged when the class needs it and it is missing.
    static ae::ParticleSystem* RequireEffect(const AnimControllerV3& a, const char* cls, const std::string& name);
    static ae::ParticleSystem* OptionalEffect(const AnimControllerV3& a, const std::string& name);
    // A fixed field the class needs (effSkill2 / effSkill3); logged when missing.
    static void Require(const AnimControllerV3& a, const char* cls, const ae::ParticleSystem* effect,
                        const char* name);

    static constexpr float kFacingX = 2.f;
    static constexpr float kFacingY = 2.5f;
};
