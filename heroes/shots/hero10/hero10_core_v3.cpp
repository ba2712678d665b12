/*
 * Drives hero 10's skills through the shared frame and adds one series of its own. Both contacts
 * start a coroutine and shake at once, but skill 2 hands its object on to the series while skill 3
 * drops it. TwoEffectSeries is static and takes the body as an argument, so another hero's core
 * can run it with its own kind and numbers.
 */
#include "heroes/shots/hero10/hero10_core_v3.h"

#include "engine/fx/particles.h"

using Frame = HeroSkillFrame;

void Hero10_CoreV3::CompleteSkill(SkillV3* skill) { Frame::CompleteNow(activeSkills, skill); }

void Hero10_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero10_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.35f, 0.2f); }

void Hero10_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero10_CoreV3::OnSkill2CollisionTarget(SkillV3* skill2) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine(skill2));
    Frame::ShakeSkillHit();
}

ae::Routine Hero10_CoreV3::OnSkill2CollisionTargetCoroutine(SkillV3* skill2) {
    return Frame::TwoHitSeries(*this, skill2, Frame::Kind::Skill2, {.k = 0.15f, .K = 0.7f, .m = 23.f, .delay = 0.2f});
}

void Hero10_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero10_CoreV3::LaunchSkill3Coroutine() { return Frame::StandardSkill3(*this); }

void Hero10_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

void Hero10_CoreV3::OnSkill3CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

// The object is left to its lifetime.
ae::Routine Hero10_CoreV3::OnSkill3CollisionTargetCoroutine() {
    return TwoEffectSeries(*this, Frame::Kind::Skill3, 0.15f, 1.f, 24.f, 0);
}

namespace {
// Passes over a missing effect or one without a particle system, so the hits and their timing do
// not depend on it.
void Replay(const Frame::HeldEffect& held) {
    const Frame::Effect& e = held.effect;
    if (!e) return;
    if (auto* ps = e.object->GetComponent<ae::ParticleSystem>()) ps->Play();
}
}  // namespace

// From the start, the light hits fall at 0, 0.1, 0.2 and 0.3 s, the finisher at 0.5, the closing
// sound at 0.6, A's last replay at 0.75 and the end at 1.05. With k 0.15 and K 1 the factors add
// up to 4 x 0.15 + 1 = 1.6.
ae::Routine Hero10_CoreV3::TwoEffectSeries(CoreControllerV3& body, Frame::Kind kind, float k, float K, float m,
                                           float delay) {
    Frame::PlayHitSound(body, kind, 0);
    // A stays where it is put while the opponent moves on; it plays from the second hit.
    Frame::HeldEffect a{Frame::EffectAtOpponent(body, kind)};
    if (a.effect)
        if (auto* ps = a.effect.object->GetComponent<ae::ParticleSystem>()) ps->Stop(true);
    Frame::LightHit(body, k, 0);
    co_await ae::Wait(0.1f);
    Replay(a);
    Frame::LightHit(body, k, 1);
    co_await ae::Wait(0.1f);
    Replay(a);
    Frame::LightHit(body, k, 2);
    co_await ae::Wait(0.1f);
    Frame::LightHit(body, k, 3);
    co_await ae::Wait(0.2f);
    // B is taken this late so that it is placed where the opponent is at the finisher, not at
    // contact.
    Frame::HeldEffect b{Frame::EffectAtOpponent(body, kind)};
    Frame::Finisher(body, K, m, delay);
    co_await ae::Wait(0.1f);
    Frame::PlayHitSound(body, kind, 1);
    co_await ae::Wait(0.15f);
    Replay(a);
    // A and B are locals of the coroutine, so this wait keeps both held a little longer.
    co_await ae::Wait(0.3f);
}
