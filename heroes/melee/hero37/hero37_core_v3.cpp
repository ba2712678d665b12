/*
 * Plays both skills as a charge, a teleport next to the opponent and a run of direct strikes,
 * without spawning a skill object or waiting for a contact. The launch methods hand over to the
 * shared frame, and the coroutines keep the timing. Each coroutine takes one mark at its teleport
 * and passes it to every strike that follows, so the teleport must come first.
 */
#include "heroes/melee/hero37/hero37_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "engine/fx/particles.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/frame/melee_moves.h"

using Frame = HeroSkillFrame;
using M = MeleeMoves;

// The factors add up to 0.95 of the power; the closing strike in LaunchSkill3Coroutine adds
// another 0.95, for 1.9 in all.
const Hero37_CoreV3::Blow Hero37_CoreV3::kSkill3Blows[4] = {
    {0.15f, 0, AttackType::SkillAttack, 0, 0.3f},
    {0.25f, 1, AttackType::SkillAttack, 1, 0.3f},
    {0.25f, 2, AttackType::Attack, 1, 0.3f},
    {0.3f, 3, AttackType::SkillAttack, 1, 0.5f},
};

void Hero37_CoreV3::Awake() {
    CoreControllerV3::Awake();
    effHitSkill2_Final = extras.Effect("effHitSkill2_Final");
    effHitSkill3_Final = extras.Effect("effHitSkill3_Final");
}

void Hero37_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero37_CoreV3::LaunchSkill2Coroutine() {
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = true;
    Frame::PlaySkill2Sound(*this, 0);
    // The skill-3 charge time, not skill 2's.
    co_await ae::Wait(animCtrl ? animCtrl->skill3BuffTime : 0.f);
    // Follows the wait above, so a change to skill2BuffTime moves the launch animation in
    // Hero37_AnimV3 but neither this state nor the blows.
    if (inputCtrl) inputCtrl->inputSkill2State = Skill2State::LAUNCH;
    co_await ae::Wait(0.1f);

    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = false;
    M::Mark mark = M::Teleport(*this, kStandOff);
    co_await ae::Wait(0.1f);

    ae::ParticleSystem* eff = extras.Effect("effHitSkill2");
    // The blows land 0.2, 0.8 and 1.5 s after the charge, with factors 0.25, 0.25 and 0.35, and
    // the skill ends at 1.7 s.
    M::Strike(*this, mark, eff, 0.25f * power, 0, 0.05f, 0.5f, 0.05f, AttackType::SkillAttack);
    Frame::PlayAttackSound(0);
    co_await ae::Wait(0.6f);
    M::Strike(*this, mark, eff, 0.25f * power, 1, 0.1f, 0.5f, 0.05f, AttackType::SkillAttack);
    Frame::PlayAttackSound(0);
    co_await ae::Wait(0.7f);
    M::Strike(*this, mark, effHitSkill2_Final.get(), 0.35f * power, HitInfo::kHeavy, 24, 0.75f, 0.05f,
              AttackType::Attack);
    Frame::PlayAttackSound(0);
    co_await ae::Wait(0.2f);

    M::EndSkill2(*this);
}

void Hero37_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero37_CoreV3::LaunchSkill3Coroutine() {
    M::OpenCloseUp(*this, true);
    co_await ae::Wait((animCtrl ? animCtrl->skill3BuffTime : 0.f) + 0.1f);

    M::CloseCloseUp(*this);
    M::Mark mark = M::Teleport(*this, kStandOff);
    ae::ParticleSystem* eff = extras.Effect("effHitSkill2");
    // Both effects are placed after the teleport, so they appear where the body arrives and not
    // where it charged.
    M::PlayAt(effHitSkill3_Final.get(), transform()->position());
    M::PlayAt(eff, transform()->position());
    co_await ae::Wait(0.1f);

    for (const Blow& b : kSkill3Blows) {
        M::Strike(*this, mark, eff, b.k * power, b.hitType, 0.5f, 0.4f, 0.05f, b.attackType);
        Frame::PlayAttackSound(b.sound);
        co_await ae::Wait(b.wait);
    }
    // Kept out of the table because its magnitude, duration and delay differ from the values the
    // loop uses for the other four. It lands 1.5 s after the teleport: 0.1 s, then waits of 0.3,
    // 0.3, 0.3 and 0.5.
    M::Strike(*this, mark, eff, 0.95f * power, HitInfo::kHeavy, 24, 0.75f, 0, AttackType::SkillAttack);
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
    co_await ae::Wait(0.3f);

    M::EndSkill3(*this);
}
