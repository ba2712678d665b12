/*
 * Hands skill 2's animation to the shared lead-first routine, with a lead of 0.1.
 */
#include "heroes/shots/hero31/hero31_anim_v3.h"

#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

ae::Routine Hero31_AnimV3::LaunchSkill2Coroutine() { return R::LeadFirst(*this, R::Kind::Skill2, 0.1f); }
