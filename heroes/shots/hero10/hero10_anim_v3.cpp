/*
 * Hands both skill launches to the shared lead-first routine, changing just the kind and the lead
 * time.
 */
#include "heroes/shots/hero10/hero10_anim_v3.h"

#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

ae::Routine Hero10_AnimV3::LaunchSkill2Coroutine() { return R::LeadFirst(*this, R::Kind::Skill2, 0.2f); }

ae::Routine Hero10_AnimV3::LaunchSkill3Coroutine() { return R::LeadFirst(*this, R::Kind::Skill3, 0.1f); }
