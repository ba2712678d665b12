/*
 * Skill 2 hands its whole sequence to a shared routine, while skill 3 is timed here. Its two waits
 * add up to skill3BuffTime, so moving the hidden effect does not move the launch.
 */
#include "heroes/melee/hero26/hero26_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

void Hero26_AnimV3::Awake() {
    AnimControllerV3::Awake();
    effSkill3_Hidden = R::RequireEffect(*this, "Hero26_AnimV3", "effSkill3_Hidden");
}

ae::Routine Hero26_AnimV3::LaunchSkill2Coroutine() { return R::LeadFirst(*this, R::Kind::Skill2, 0.2f); }

ae::Routine Hero26_AnimV3::LaunchSkill3Coroutine() {
    R::PlayAt(effSkill3.get(), skill3Trans.get());
    PlayAnimation(skill3Buff, true);
    co_await ae::Wait(skill3BuffTime - 0.15f);
    R::PlayInPlace(effSkill3_Hidden.get());
    co_await ae::Wait(0.15f);
    PlayAnimation(skill3Launch, false);
}
