/*
 * Plays skill 2 in three steps: the effect at the body, the looping buff for the charge time, then
 * the launch once.
 */
#include "heroes/shots/hero42/hero42_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

ae::Routine Hero42_AnimV3::LaunchSkill2Coroutine() {
    R::PlayAt(effSkill2.get(), R::BodyOf(*this));
    PlayAnimation(skill2Buff, true);
    co_await ae::Wait(skill2BuffTime);
    PlayAnimation(skill2Launch, false);
}
