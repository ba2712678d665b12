/*
 * Runs hero 42's direct strike and its orb. DirectStrike is the whole of skill 2: it writes two
 * hits onto the opponent by the clock and closes the cast itself, touching only the body it is
 * given, so another hero can run it too. Skill 3 goes through the standard cast and spawn, and the
 * orb's touch adds the shake, effect and sounds.
 */
#include "heroes/shots/hero42/hero42_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "engine/pool/pool.h"
#include "heroes/frame/hero_skill_frame.h"

using Frame = HeroSkillFrame;

// The body is held by reference across the waits, so it must outlive the routine. After the charge
// the hits fall at 0.25 s and 0.65 s, and the cast closes at 1.45 s.
ae::Routine Hero42_CoreV3::DirectStrike(CoreControllerV3& body) {
    if (InputControllerV3* o = Frame::Opponent(body)) o->inputTargetSkill2 = true;
    Frame::PlaySkill2Sound(body, 0);
    co_await ae::Wait(body.animCtrl ? body.animCtrl->skill2BuffTime : 0.f);
    if (body.inputCtrl) body.inputCtrl->inputSkill2State = Skill2State::LAUNCH;
    co_await ae::Wait(0.1f);
    if (InputControllerV3* o = Frame::Opponent(body)) o->inputTargetSkill2 = false;
    co_await ae::Wait(0.15f);
    Frame::Hit(body, 1.f, HitInfo::kHeavy, 0.5f, 0.5f, 0, AttackType::Skill);
    Frame::PlayHitSound(body, Frame::Kind::Skill2, 0);
    // One effect serves both hits: it is taken at the first and given back 1.2 s later, after the
    // cast has ended.
    Frame::HeldEffect held{Frame::EffectAtOpponent(body, Frame::Kind::Skill2)};
    co_await ae::Wait(0.4f);
    Frame::Hit(body, 1.f, HitInfo::kHeavy, 24.f, 0.75f, 0.1f, AttackType::Skill);
    Frame::PlayHitSound(body, Frame::Kind::Skill2, 0);
    co_await ae::Wait(0.8f);
    if (InputControllerV3* c = body.inputCtrl.get()) {
        c->EndSkill2();
        c->inputSkill2State = Skill2State::NONE;
    }
    Frame::ReturnEffect(held.effect);
}

void Hero42_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero42_CoreV3::LaunchSkill2Coroutine() { return DirectStrike(*this); }

void Hero42_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero42_CoreV3::LaunchSkill3Coroutine() {
    return Frame::StandardSkill3(*this, {.closeUpExtra = 0.1f, .afterCloseUp = 0.3f, .endLead = 0.3f, .tail = std::nullopt});
}

void Hero42_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

// The orb wrote its own hit; the body adds the impact and lets the orb go after its delay.
void Hero42_CoreV3::OnSkill3CollisionTarget(SkillV3* skill3) {
    Frame::ShakeSkillHit();
    Frame::Effect effect = Frame::EffectAtOpponent(*this, Frame::Kind::Skill3);
    // The hit sounds are played by the effect's coroutine, so without an effect there are none.
    if (effect) StartCoroutine(EndHitSkill3Coroutine(effect.object->transform()));
    CompleteSkill(skill3);
}

ae::Routine Hero42_CoreV3::EndHitSkill3Coroutine(ae::Transform* effect) {
    // Takes the effect back into a holder for the 0.8 s this routine runs; the hit sound plays at
    // 0 and again at 0.3 s.
    Frame::HeldEffect held{Frame::EffectOf(effect)};
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
    co_await ae::Wait(0.3f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
    co_await ae::Wait(0.5f);
}
