/*
 * Runs both skills through the same steps: buff animation with its charge effect, hidden effect,
 * launch animation. Awake checks the effects those steps use.
 */
#include "heroes/melee/hero37/hero37_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

void Hero37_AnimV3::Awake() {
    AnimControllerV3::Awake();
    effSkill3_Hidden = R::RequireEffect(*this, "Hero37_AnimV3", "effSkill3_Hidden");
    R::Require(*this, "Hero37_AnimV3", effSkill2.get(), "effSkill2");
    R::Require(*this, "Hero37_AnimV3", effSkill3.get(), "effSkill3");
}

ae::Routine Hero37_AnimV3::LaunchSkill2Coroutine() {
    PlayAnimation(skill2Buff, true);
    R::PlayAt(effSkill2.get(), skill2Trans.get());
    // The buff time is split around the hidden effect: with 1.0 s it plays at 0.9 and the launch
    // starts at 1.0. Skill 2 borrows skill 3's hidden effect.
    co_await ae::Wait(skill2BuffTime - 0.1f);
    R::PlayInPlace(effSkill3_Hidden.get());
    co_await ae::Wait(0.1f);
    PlayAnimation(skill2Launch, false);
}

ae::Routine Hero37_AnimV3::LaunchSkill3Coroutine() {
    PlayAnimation(skill3Buff, true);
    R::PlayAt(effSkill3.get(), skill3Trans.get());
    co_await ae::Wait(skill3BuffTime - 0.1f);
    R::PlayInPlace(effSkill3_Hidden.get());
    co_await ae::Wait(0.1f);
    PlayAnimation(skill3Launch, false);
}
