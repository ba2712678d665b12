/*
 * Passes both of hero 6's skills to the shared frame with this hero's timings and factors. On
 * contact a handler starts the damage series as a coroutine and shakes right away, so the shake
 * does not wait for the series. Neither handler passes the touching object on, so the series work
 * from the body alone.
 */
#include "heroes/shots/hero06/hero06_core_v3.h"

#include "heroes/frame/hero_skill_frame.h"

using Frame = HeroSkillFrame;

void Hero06_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero06_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.3f, 0.1f); }

void Hero06_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero06_CoreV3::OnSkill2CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

// Both bursts are left to their lifetime.
ae::Routine Hero06_CoreV3::OnSkill2CollisionTargetCoroutine() {
    return Frame::FourHitSeries(*this, Frame::Kind::Skill2, {.k = 0.1f, .K = 0.6f, .m = 24.f, .tail = 0.5f});
}

void Hero06_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero06_CoreV3::LaunchSkill3Coroutine() { return Frame::StandardSkill3(*this); }

void Hero06_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

void Hero06_CoreV3::OnSkill3CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

ae::Routine Hero06_CoreV3::OnSkill3CollisionTargetCoroutine() {
    // Against skill 2 the factors rise from 0.1 and 0.6 to 0.15 and 1, and the tail is 0.05
    // shorter.
    return Frame::FourHitSeries(*this, Frame::Kind::Skill3, {.k = 0.15f, .K = 1.f, .m = 24.f, .tail = 0.45f},
                                Frame::Kind::Skill2);
}
