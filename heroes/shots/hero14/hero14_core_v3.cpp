#include "heroes/shots/hero14/hero14_core_v3.h"

#include "heroes/frame/hero_skill_frame.h"
#include "heroes/shots/hero10/hero10_core_v3.h"

using Frame = HeroSkillFrame;

void Hero14_CoreV3::CompleteSkill(SkillV3* skill) { Frame::CompleteNow(activeSkills, skill); }

void Hero14_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero14_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.3f, 0.1f); }

void Hero14_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero14_CoreV3::OnSkill2CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

// Its first light hit replaces the hit the burst wrote at contact; the burst ends by its lifetime.
ae::Routine Hero14_CoreV3::OnSkill2CollisionTargetCoroutine() {
    return Hero10_CoreV3::TwoEffectSeries(*this, Frame::Kind::Skill2, 0.1f, 0.6f, 22.f, 0.2f);
}

void Hero14_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

// The close-up as the standard one, then the orb 0.1 s later with a second skill-3 sound (played
// by the spawn); the cast ends 0.1 s before the launch time is over.
ae::Routine Hero14_CoreV3::LaunchSkill3Coroutine() {
    return Frame::StandardSkill3(*this, {.closeUpExtra = 0.1f, .afterCloseUp = 0.1f, .endLead = 0.1f, .tail = std::nullopt});
}

void Hero14_CoreV3::StartSkill3() {
    Frame::ShakeSkillLaunch("OrbLaunch");
    Frame::StandardSpawn(*this, Frame::Kind::Skill3);
    Frame::PlaySkill3Sound(*this, 1);
}

void Hero14_CoreV3::OnSkill3CollisionTarget(SkillV3* skill3) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine(skill3));
    Frame::ShakeSkillHit();
}

ae::Routine Hero14_CoreV3::OnSkill3CollisionTargetCoroutine(SkillV3* skill3) {
    Frame::Reporter object(skill3);
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
    Frame::HeldEffect effect{Frame::EffectAtOpponent(*this, Frame::Kind::Skill3)};
    Frame::LightHit(*this, 0.45f, 0);
    co_await ae::Wait(0.1f);
    Frame::LightHit(*this, 0.45f, 1);
    co_await ae::Wait(0.1f);
    object.Complete(*this);
    co_await ae::Wait(0.25f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
    Frame::Finisher(*this, 0.8f, 23.f, 0);
    co_await ae::Wait(0.5f);
}
