/*
 * Times the animations of both skills, with the skill-3 charge effect starting inside the buff.
 */
#include "heroes/melee/hero25/hero25_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

ae::Routine Hero25_AnimV3::LaunchSkill2Coroutine() { return R::LeadFirst(*this, R::Kind::Skill2, 0.2f); }

ae::Routine Hero25_AnimV3::LaunchSkill3Coroutine() {
    PlayAnimation(skill3Buff, true);
    co_await ae::Wait(0.1f);
    R::PlayInPlace(effSkill3.get());
    // With a buff time of 1 s this waits 0.9 s, so the launch still starts at 1 s.
    co_await ae::Wait(skill3BuffTime - 0.1f);
    PlayAnimation(skill3Launch, false);
}
