/*
 * Runs both skills through the shared lead-first routine, adding to skill 2 an optional effect
 * that is looked up once in Awake.
 */
#include "heroes/shots/hero62/hero62_anim_v3.h"

#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

void Hero62_AnimV3::Awake() {
    AnimControllerV3::Awake();
    effSkill2_Final = R::OptionalEffect(*this, "effSkill2_Final");
}

ae::Routine Hero62_AnimV3::LaunchSkill2Coroutine() {
    // The effect may be null here, when the fighter has none by that name.
    return R::LeadFirst(*this, R::Kind::Skill2, 0.1f, effSkill2_Final.get());
}

ae::Routine Hero62_AnimV3::LaunchSkill3Coroutine() { return R::LeadFirst(*this, R::Kind::Skill3, 0.1f); }
