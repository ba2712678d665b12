/*
 * Builds both skills from the shared frame's standard routines and supplies only the numbers. A
 * cast spawns its object through the StartSkill methods, and a contact starts a hit series and
 * shakes the camera. The coroutine methods here contain no co_await: they return the frame's
 * routine for the caller to run.
 */
#include "heroes/shots/hero05/hero05_core_v3.h"

#include "heroes/frame/hero_skill_frame.h"

using Frame = HeroSkillFrame;

void Hero05_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero05_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.35f, 0.2f); }

void Hero05_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero05_CoreV3::OnSkill2CollisionTarget(SkillV3* skill2) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine(skill2));
    Frame::ShakeSkillHit();
}

ae::Routine Hero05_CoreV3::OnSkill2CollisionTargetCoroutine(SkillV3* skill2) {
    return Frame::TwoHitSeries(*this, skill2, Frame::Kind::Skill2, {.k = 0.15f, .K = 0.7f, .m = 23.f, .delay = 0.2f});
}

void Hero05_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero05_CoreV3::LaunchSkill3Coroutine() { return Frame::StandardSkill3(*this); }

void Hero05_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

// The parameter is unnamed because the series works without the object; skill 2 passes its object
// on.
void Hero05_CoreV3::OnSkill3CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

// The object is left to its lifetime.
ae::Routine Hero05_CoreV3::OnSkill3CollisionTargetCoroutine() {
    return Frame::FourHitSeries(*this, Frame::Kind::Skill3, {.k = 0.15f, .K = 1.f, .m = 24.f, .tail = 0.45f});
}
