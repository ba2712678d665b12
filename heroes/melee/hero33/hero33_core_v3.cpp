/*
 * Drives both skills as timed coroutines that mix waits, sounds, blows and flags on the two input
 * controllers. Each launch coroutine spawns its skill object through StartSkill2 or StartSkill3,
 * and the object's contact comes back through OnSkill2CollisionTarget or OnSkill3CollisionTarget,
 * which starts a separate hit series. The skill-3 cast also lands seven direct blows from kBlows
 * before its object is spawned. Controllers and the opponent are tested before their fields are
 * used, and the opponent is looked up again after waits.
 */
#include "heroes/melee/hero33/hero33_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "engine/fx/particles.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/frame/melee_moves.h"

using Frame = HeroSkillFrame;
using M = MeleeMoves;

// Played in order by LaunchSkill3Coroutine. The factors add up to 0.75 of the body's power (six
// times 0.1, then 0.15), and the waits to 1.65 s (0.5, five times 0.15, then 0.4), so changing a
// wait also moves the spawn that follows the series.
const Hero33_CoreV3::Blow Hero33_CoreV3::kBlows[7] = {
    {0.1f, 0, 0.5f, 0.4f, 0.1f, 0.5f},  {0.1f, 1, 0.5f, 0.4f, 0.1f, 0.15f}, {0.1f, 2, 0.5f, 0.4f, 0.1f, 0.15f},
    {0.1f, 1, 0.5f, 0.4f, 0.1f, 0.15f}, {0.1f, 2, 0.5f, 0.4f, 0.1f, 0.15f}, {0.1f, 3, 0.5f, 0.4f, 0.1f, 0.15f},
    {0.15f, 4, 2, 1, 0, 0.4f},
};

namespace {

// Restarts an effect already held instead of fetching another; does nothing when the handle is
// empty or its object has no particle system.
void PlayPooled(const HeroSkillFrame::HeldEffect& held) {
    const HeroSkillFrame::Effect& e = held.effect;
    if (!e) return;
    if (auto* ps = e.object->GetComponent<ae::ParticleSystem>()) ps->Play();
}

}  // namespace

void Hero33_CoreV3::Awake() {
    CoreControllerV3::Awake();
    effHitSkill3_Attack = extras.Effect("effHitSkill3_Attack");
}

void Hero33_CoreV3::CompleteSkill(SkillV3* skill) { Frame::CompleteNow(activeSkills, skill); }

// ---- skill 2

void Hero33_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero33_CoreV3::LaunchSkill2Coroutine() {
    // Raised for the charge and the first 0.4 s of the launch, and lowered just before the shot is
    // spawned.
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = true;
    Frame::PlaySkill2Sound(*this, 0);
    co_await ae::Wait(animCtrl ? animCtrl->skill2BuffTime : 0.f);
    if (inputCtrl) inputCtrl->inputSkill2State = Skill2State::LAUNCH;
    co_await ae::Wait(0.4f);
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = false;
    StartSkill2();
    // Takes off the 0.4 s already waited before the spawn. With a launch time of 1.0 s the shot
    // leaves at 0.4, this wait ends at 1.0 and the skill ends at 1.1 s after the charge.
    co_await ae::Wait((animCtrl ? animCtrl->skill2LaunchTime : 0.f) - 0.4f);
    co_await ae::Wait(0.1f);
    M::EndSkill2(*this);
}

void Hero33_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero33_CoreV3::OnSkill2CollisionTarget(SkillV3* skill2) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine(skill2));
    Frame::ShakeSkillHit();
}

ae::Routine Hero33_CoreV3::OnSkill2CollisionTargetCoroutine(SkillV3* skill2) {
    Frame::Reporter object(skill2);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    Frame::HeldEffect a{Frame::EffectAtOpponent(*this, Frame::Kind::Skill2)};
    Frame::LightHit(*this, 0.2f, 0);
    co_await ae::Wait(0.2f);
    // The object is completed between the two light hits, 0.2 s in, while the series runs on to
    // 0.9 s.
    object.Complete(*this);
    Frame::LightHit(*this, 0.2f, 2);
    co_await ae::Wait(0.2f);
    Frame::Finisher(*this, 0.6f, 24, 0.2f);
    co_await ae::Wait(0.1f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    co_await ae::Wait(0.4f);
}

// ---- skill 3: the cinematic

void Hero33_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero33_CoreV3::LaunchSkill3Coroutine() {
    M::OpenCloseUp(*this);
    co_await ae::Wait((animCtrl ? animCtrl->skill3BuffTime : 0.f) + 0.1f);

    M::CloseCloseUp(*this);
    // The mark is taken once and passed to all seven strikes, so they share the aim of this
    // moment.
    M::Mark mark = M::Teleport(*this, kStandOff);
    co_await ae::Wait(0.3f);

    for (const Blow& b : kBlows) {
        M::Strike(*this, mark, effHitSkill3_Attack.get(), b.k * power, b.hitType, b.magnitude, b.duration, b.delay,
                  AttackType::Normal);
        Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
        co_await ae::Wait(b.wait);
    }

    Frame::PlaySkill3Sound(*this, 1);
    // With the 0.3 s after the teleport and the 1.65 s of blows, the object is spawned 2.55 s
    // after the teleport, and the cast ends 0.9 s later.
    co_await ae::Wait(0.6f);
    StartSkill3();
    co_await ae::Wait(0.9f);
    M::EndSkill3(*this);
}

void Hero33_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

void Hero33_CoreV3::OnSkill3CollisionTarget(SkillV3* skill3) {
    (void)skill3;
    // The series gets no pointer to the object and never completes it, unlike skill 2's.
    StartCoroutine(OnSkill3CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

ae::Routine Hero33_CoreV3::OnSkill3CollisionTargetCoroutine() {
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 1);
    // Effect A waits at the opponent for the second hit to play.
    Frame::HeldEffect a{Frame::EffectAtOpponent(*this, Frame::Kind::Skill3)};
    // Stopped at once so that PlayPooled can start it in step with the later hits: at 0.1, 0.2 and
    // 0.75 s.
    if (a.effect)
        if (auto* ps = a.effect.object->GetComponent<ae::ParticleSystem>()) ps->Stop(true);
    Frame::LightHit(*this, 0.15f, 0);
    co_await ae::Wait(0.1f);
    PlayPooled(a);
    Frame::LightHit(*this, 0.15f, 1);
    co_await ae::Wait(0.1f);
    PlayPooled(a);
    Frame::LightHit(*this, 0.15f, 2);
    co_await ae::Wait(0.1f);
    Frame::LightHit(*this, 0.25f, 3);
    co_await ae::Wait(0.2f);
    // A second effect is taken while the first is still held, since the first is played once more
    // after the finisher.
    Frame::HeldEffect b{Frame::EffectAtOpponent(*this, Frame::Kind::Skill3)};
    Frame::Finisher(*this, 1, 24, 0);
    co_await ae::Wait(0.1f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 2);
    co_await ae::Wait(0.15f);
    PlayPooled(a);
    co_await ae::Wait(0.3f);
}
