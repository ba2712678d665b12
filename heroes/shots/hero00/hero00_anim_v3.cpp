/*
 * Hands skill 2's animation to the shared lead-first routine, with a 0.1 lead.
 */
#include "heroes/shots/hero00/hero00_anim_v3.h"

#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

ae::Routine Hero00_AnimV3::LaunchSkill2Coroutine() { return R::LeadFirst(*this, R::Kind::Skill2, 0.1f); }
