/*
 * Skill 2 is timed here, with the launch animation following one full skill2BuffTime after the
 * charge begins; skill 3 is left to a shared routine.
 */
#include "heroes/melee/hero27/hero27_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

ae::Routine Hero27_AnimV3::LaunchSkill2Coroutine() {
    PlayAnimation(skill2Buff, true);
    R::PlayAt(effSkill2.get(), R::BodyOf(*this));
    co_await ae::Wait(skill2BuffTime);
    PlayAnimation(skill2Launch, false);
}

ae::Routine Hero27_AnimV3::LaunchSkill3Coroutine() { return R::LeadFirst(*this, R::Kind::Skill3, 0.1f); }
