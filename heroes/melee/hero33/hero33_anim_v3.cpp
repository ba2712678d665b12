/*
 * Resolves the hidden skill-3 effect at start-up and hands both skills' animation to shared
 * routines, skill 2 with a lead of 0.1.
 */
#include "heroes/melee/hero33/hero33_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

void Hero33_AnimV3::Awake() {
    AnimControllerV3::Awake();
    // Looked up after the base Awake and kept, because LaunchSkill3Coroutine passes it on at every
    // cast.
    effSkill3_Hidden = R::RequireEffect(*this, "Hero33_AnimV3", "effSkill3_Hidden");
    R::Require(*this, "Hero33_AnimV3", effSkill3.get(), "effSkill3");
}

ae::Routine Hero33_AnimV3::LaunchSkill2Coroutine() { return R::LeadFirst(*this, R::Kind::Skill2, 0.1f); }

ae::Routine Hero33_AnimV3::LaunchSkill3Coroutine() {
    return R::LateEffect(*this, effSkill3_Hidden.get(), 0.1f, 1.7f, false);
}
