/*
 * Skill 2 runs through the shared frame: its routine calls StartSkill2 for the shot, and the
 * shot's contact comes back to start the two-hit series. Skill 3 is one coroutine that writes its
 * hits straight into the opponent's slot, so its waits alone set the rhythm of the blows.
 */
#include "heroes/melee/hero25/hero25_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/frame/melee_moves.h"

using Frame = HeroSkillFrame;
using M = MeleeMoves;

void Hero25_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero25_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.35f, 0.2f); }

void Hero25_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero25_CoreV3::OnSkill2CollisionTarget(SkillV3* skill2) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine(skill2));
    Frame::ShakeSkillHit();
}

ae::Routine Hero25_CoreV3::OnSkill2CollisionTargetCoroutine(SkillV3* skill2) {
    return Frame::TwoHitSeries(*this, skill2, Frame::Kind::Skill2, {0.15f, 0.7f, 23, 0.2f});
}

void Hero25_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero25_CoreV3::LaunchSkill3Coroutine() {
    M::OpenCloseUp(*this);
    co_await ae::Wait((animCtrl ? animCtrl->skill3BuffTime : 0.f) + 0.1f);

    M::CloseCloseUp(*this);
    // Held as a Ref because the opponent's body may be gone after the next wait.
    ae::Ref<CoreControllerV3> targetCtrl = Frame::OpponentBody(*this);
    ae::Vec2 v = M::Aim(*this);
    M::WriteHit(*this, 0, v, M::kHoldHit, 0, 1, 0, AttackType::Normal);
    // Ends one unit short of the opponent: from (6, 0) with aim (1, 0), at (5, 0).
    M::Rush(*this, M::OpponentPos(*this) - v, kRushTime);
    co_await ae::Wait(0.05f);

    // On the opponent: the rush, still running, carries the body back to its end point.
    ae::ParticleSystem* eff = extras.Effect("effHitSkill3");
    if (targetCtrl) {
        transform()->SetPosition(targetCtrl->transform()->position());
        M::PlayAt(eff, targetCtrl->transform()->position());
    }
    // Outlasts the 0.05 s left of the rush, so the body has arrived before the first blow.
    co_await ae::Wait(0.1f);

    // The aim is read again before each blow, since the fighters may have moved during the wait.
    v = M::Aim(*this);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    M::WriteHit(*this, 0, v, 0, 0, 1, 0, AttackType::Normal);
    M::PlayInPlace(eff);
    M::ShakeHit();
    co_await ae::Wait(0.5f);

    v = M::Aim(*this);
    // Power 50 gives damage 100; without a controller it is 0.
    M::WriteHit(*this, 2 * (inputCtrl ? inputCtrl->power : 0.f), v, HitInfo::kHeavy, 24, 0.7f, 0, AttackType::Normal);
    M::PlayInPlace(eff);
    M::ShakeHit();
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    co_await ae::Wait(0.4f);

    M::EndSkill3(*this);
}
