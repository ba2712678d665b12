/*
 * Resolves the hidden effect on waking, so that the skill-3 launch can hand it to the late-effect
 * routine; skill 2 needs just the lead-first one.
 */
#include "heroes/shots/hero19/hero19_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

void Hero19_AnimV3::Start() { AnimControllerV3::Start(); }

void Hero19_AnimV3::Awake() {
    AnimControllerV3::Awake();
    effSkill3_Hidden = R::RequireEffect(*this, "Hero19_AnimV3", "effSkill3_Hidden");
    // effSkill3 is inherited, so it is checked here, after the base's Awake, and not looked up.
    R::Require(*this, "Hero19_AnimV3", effSkill3.get(), "effSkill3");
}

ae::Routine Hero19_AnimV3::LaunchSkill2Coroutine() { return R::LeadFirst(*this, R::Kind::Skill2, 0.1f); }

ae::Routine Hero19_AnimV3::LaunchSkill3Coroutine() {
    return R::LateEffect(*this, effSkill3_Hidden.get(), 0.1f, 1.3f, false);
}
