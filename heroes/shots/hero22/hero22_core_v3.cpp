/*
 * Connects hero 22's skills to the shared frame and spells out the skill-3 series itself. Skill 2
 * hands the object that made contact to the ready-made two-hit series; skill 3 ignores the object
 * and plays its own five hits on the opponent. Both handlers start their series first and then
 * shake.
 */
#include "heroes/shots/hero22/hero22_core_v3.h"

#include "heroes/frame/hero_skill_frame.h"

using Frame = HeroSkillFrame;

void Hero22_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero22_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.35f, 0.2f); }

void Hero22_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero22_CoreV3::OnSkill2CollisionTarget(SkillV3* skill2) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine(skill2));
    Frame::ShakeSkillHit();
}

ae::Routine Hero22_CoreV3::OnSkill2CollisionTargetCoroutine(SkillV3* skill2) {
    return Frame::TwoHitSeries(*this, skill2, Frame::Kind::Skill2, {.k = 0.15f, .K = 0.7f, .m = 23.f, .delay = 0.2f});
}

void Hero22_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero22_CoreV3::LaunchSkill3Coroutine() { return Frame::StandardSkill3(*this); }

void Hero22_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

void Hero22_CoreV3::OnSkill3CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

// The effect comes with the second hit; the burst is left to its lifetime.
ae::Routine Hero22_CoreV3::OnSkill3CollisionTargetCoroutine() {
    // The light hits fall at 0, 0.1, 0.2 and 0.3 s, the finisher at 0.5 and the closing sound at
    // 0.6. The factors add up to 4 x 0.15 + 1 = 1.6.
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    Frame::LightHit(*this, 0.15f, 0);
    co_await ae::Wait(0.1f);
    // Taken after the first wait, so it is placed where the opponent is 0.1 s after the series
    // began.
    Frame::HeldEffect effect{Frame::EffectAtOpponent(*this, Frame::Kind::Skill3)};
    Frame::LightHit(*this, 0.15f, 1);
    co_await ae::Wait(0.1f);
    Frame::LightHit(*this, 0.15f, 2);
    co_await ae::Wait(0.1f);
    Frame::LightHit(*this, 0.15f, 3);
    co_await ae::Wait(0.2f);
    Frame::Finisher(*this, 1.f, 17.f, 0);
    co_await ae::Wait(0.1f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 1);
    // Keeps the effect, a local of the coroutine, held until 1.05 s.
    co_await ae::Wait(0.45f);
}
