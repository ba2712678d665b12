/*
 * Looks up the hidden effect on waking and passes it to the late-effect routine of skill 3; skill
 * 2 goes through the lead-first one.
 */
#include "heroes/shots/hero20/hero20_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

void Hero20_AnimV3::Awake() {
    AnimControllerV3::Awake();
    effSkill3_Hidden = R::RequireEffect(*this, "Hero20_AnimV3", "effSkill3_Hidden");
    // This field is inherited and just checked, unlike the hidden effect, which this class
    // resolves itself.
    R::Require(*this, "Hero20_AnimV3", effSkill3.get(), "effSkill3");
}

ae::Routine Hero20_AnimV3::LaunchSkill2Coroutine() { return R::LeadFirst(*this, R::Kind::Skill2, 0.1f); }

ae::Routine Hero20_AnimV3::LaunchSkill3Coroutine() {
    return R::LateEffect(*this, effSkill3_Hidden.get(), 0.15f, 2.2f, true);
}
