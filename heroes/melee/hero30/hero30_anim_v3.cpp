/*
 * Besides timing the skill animations, this controller holds scene references that the body reads
 * when it places its ultimate. They are looked up once in Awake, after the base, and are used
 * later without another search.
 */
#include "heroes/melee/hero30/hero30_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

void Hero30_AnimV3::Awake() {
    AnimControllerV3::Awake();
    effSkill3Final = R::OptionalEffect(*this, "effSkill3Final");
    skill3FinalTrans1 = extras.Anchor("skill3FinalTrans1");
    skill3FinalTrans2 = extras.Anchor("skill3FinalTrans2");
}

ae::Routine Hero30_AnimV3::LaunchSkill2Coroutine() { return R::LeadFirst(*this, R::Kind::Skill2, 0.2f); }

ae::Routine Hero30_AnimV3::LaunchSkill3Coroutine() {
    PlayAnimation(skill3Buff, true);
    co_await ae::Wait(0.1f);
    R::PlayInPlace(effSkill3.get());
    // Makes up the rest of skill3BuffTime, so the delayed effect does not delay the launch.
    co_await ae::Wait(skill3BuffTime - 0.1f);
    PlayAnimation(skill3Launch, false);
}
