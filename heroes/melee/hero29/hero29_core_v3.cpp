/*
 * Skill 2 spawns an object that rides on the fighter and deals its own damage, so the contact
 * series here adds just effect, sounds and shake. Skill 3 runs in one coroutine that places the
 * fighter, holds the opponent and writes the slam itself. Both coroutines close with the shared
 * end step, which has to come after their last wait.
 */
#include "heroes/melee/hero29/hero29_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill_v3.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/frame/melee_moves.h"

using Frame = HeroSkillFrame;
using M = MeleeMoves;

void Hero29_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero29_CoreV3::LaunchSkill2Coroutine() {
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = true;
    Frame::PlaySkill2Sound(*this, 0);
    co_await ae::Wait(animCtrl ? animCtrl->skill2BuffTime : 0.f);
    if (inputCtrl) inputCtrl->inputSkill2State = Skill2State::LAUNCH;
    co_await ae::Wait(0.3f);
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = false;
    StartSkill2();
    // The cast does not wait for a contact; the object's series runs as a separate coroutine.
    co_await ae::Wait(0.3f);
    M::EndSkill2(*this);
}

void Hero29_CoreV3::StartSkill2() {
    SkillV3* skill = SpawnSkill(skill2Pbs, nullptr);
    if (!skill) return;
    // On the fighter, unturned, moving with it.
    ae::Transform* t = skill->transform();
    // Parented first, then placed and turned, so the final position and rotation are the ones set
    // here.
    t->SetParent(transform(), true);
    t->SetPosition(transform()->position());
    t->SetRotation(0);
}

void Hero29_CoreV3::OnSkill2CollisionTarget(SkillV3* skill2) { StartCoroutine(OnSkill2CollisionTargetCoroutine(skill2)); }

ae::Routine Hero29_CoreV3::OnSkill2CollisionTargetCoroutine(SkillV3* skill2) {
    // Writes no hit, because the object has already made its own; a hit here would count the
    // damage twice.
    Frame::Reporter object(skill2);
    Frame::ShakeSkillHit();
    Frame::HeldEffect e{Frame::EffectAtOpponent(*this, Frame::Kind::Skill2)};
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    co_await ae::Wait(0.1f);
    // The object is completed 0.1 s after contact, while the effect stays held for the whole 1.35
    // s of the routine.
    object.Complete(*this);
    co_await ae::Wait(0.25f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    co_await ae::Wait(1.f);
}

void Hero29_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero29_CoreV3::LaunchSkill3Coroutine() {
    M::OpenCloseUp(*this, true);
    co_await ae::Wait((animCtrl ? animCtrl->skill3BuffTime : 0.f) + 0.1f);

    M::CloseCloseUp(*this);
    M::Mark mark = M::MarkOpponent(*this);
    // The fighter moves above the marked point, while the effect below is still placed at the
    // mark.
    M::SetDown(*this, mark.Pos() + ae::Vec2{0, 1});
    co_await ae::Wait(0.1f);

    // A hold without damage. Its 1.5 s outlasts the 0.7 s wait, so the opponent is still held when
    // the slam lands.
    M::WriteHit(*this, 0, {0, -1}, M::kHoldHit, 0, 1.5f, 0, AttackType::Normal);
    co_await ae::Wait(0.7f);

    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    M::PlayAt(extras.Effect("effHitSkill3"), mark.Pos());
    M::ShakeHit();
    // Nearly straight down, with a small sideways part. This is the one hit of the ultimate that
    // carries damage, 0.15 times power.
    M::WriteHit(*this, 0.15f * power, {0.1f, -1}, HitInfo::kHeavy, 23, 0.7f, 0.05f, AttackType::Skill);
    co_await ae::Wait(0.2f);

    // An echo of the slam in sound and shake, with no second hit.
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    M::ShakeHit();
    co_await ae::Wait(0.6f);
    M::EndSkill3(*this);
}
