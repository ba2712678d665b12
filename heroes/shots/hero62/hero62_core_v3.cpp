/*
 * Runs hero 62's skills with borrowed parts: skill 2 is hero 42's strike run on this body, skill 3
 * the standard cast and spawn with a four-hit series started on touch.
 */
#include "heroes/shots/hero62/hero62_core_v3.h"

#include "heroes/frame/hero_skill_frame.h"
#include "heroes/shots/hero42/hero42_core_v3.h"

using Frame = HeroSkillFrame;

// Completes the skill at once against the body's own list of active skills, with no delay.
void Hero62_CoreV3::CompleteSkill(SkillV3* skill) { Frame::CompleteNow(activeSkills, skill); }

void Hero62_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

// The strike reads this body's controllers and charge time, not hero 42's.
ae::Routine Hero62_CoreV3::LaunchSkill2Coroutine() { return Hero42_CoreV3::DirectStrike(*this); }

void Hero62_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero62_CoreV3::LaunchSkill3Coroutine() { return Frame::StandardSkill3(*this); }

void Hero62_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

void Hero62_CoreV3::OnSkill3CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

// The object is left to its lifetime.
ae::Routine Hero62_CoreV3::OnSkill3CollisionTargetCoroutine() {
    return Frame::FourHitSeries(*this, Frame::Kind::Skill3, {.k = 0.15f, .K = 1.f, .m = 24.f, .tail = 0.45f});
}
