/*
 * Hands both skills' animation to the shared lead-first routine, with leads of 0.2 and 0.1.
 */
#include "heroes/shots/hero05/hero05_anim_v3.h"

#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

ae::Routine Hero05_AnimV3::LaunchSkill2Coroutine() { return R::LeadFirst(*this, R::Kind::Skill2, 0.2f); }

ae::Routine Hero05_AnimV3::LaunchSkill3Coroutine() { return R::LeadFirst(*this, R::Kind::Skill3, 0.1f); }
