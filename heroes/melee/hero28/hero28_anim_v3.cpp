/*
 * Skill 2 is timed here and skill 3 keeps the base sequence. The hidden effect named for skill 3
 * is played during skill 2.
 */
#include "heroes/melee/hero28/hero28_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

void Hero28_AnimV3::Awake() {
    AnimControllerV3::Awake();
    // Looked up after the base has set itself up.
    effSkill3_Hidden = R::RequireEffect(*this, "Hero28_AnimV3", "effSkill3_Hidden");
    R::Require(*this, "Hero28_AnimV3", effSkill2.get(), "effSkill2");
}

ae::Routine Hero28_AnimV3::LaunchSkill2Coroutine() {
    PlayAnimation(skill2Buff, true);
    R::PlayInPlace(effSkill2.get());
    // The two waits add up to skill2BuffTime: with 1 s, the effect comes at 0.9 s and the launch
    // at 1 s.
    co_await ae::Wait(skill2BuffTime - 0.1f);
    R::PlayInPlace(effSkill3_Hidden.get());
    co_await ae::Wait(0.1f);
    PlayAnimation(skill2Launch, false);
}

ae::Routine Hero28_AnimV3::LaunchSkill3Coroutine() { return AnimControllerV3::LaunchSkill3Coroutine(); }
