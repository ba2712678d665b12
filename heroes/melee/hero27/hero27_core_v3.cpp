/*
 * Skill 2 is a melee sequence run inside one coroutine: charge, dash, a holding hit, then a table
 * of strikes that share one mark. Skill 3 uses a spawned object instead, and its contact callback
 * starts a separate series. The input flags set on the way tell both fighters' controllers which
 * phase skill 2 is in, so their order matters.
 */
#include "heroes/melee/hero27/hero27_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "engine/fx/particles.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/frame/melee_moves.h"

using Frame = HeroSkillFrame;
using M = MeleeMoves;

// The damage factors add up to 1.1 times power and the waits to 1.2 s. The last row differs in
// effect, attack type and a knock-back of 24.5, which ends the combo.
const Hero27_CoreV3::Strike Hero27_CoreV3::kStrikes[4] = {
    {false, 0.25f, 0, 0.05f, 0.5f, AttackType::SkillAttack, 0, 1, 0.3f},
    {false, 0.25f, 1, 0.1f, 0.5f, AttackType::SkillAttack, 1, 2, 0.3f},
    {false, 0.25f, 2, 0.1f, 0.5f, AttackType::SkillAttack, 2, 3, 0.4f},
    {true, 0.35f, 4, 24.5f, 0.85f, AttackType::Attack, 1, 4, 0.2f},
};

void Hero27_CoreV3::Awake() {
    CoreControllerV3::Awake();
    effHitSkill2_Final = extras.Effect("effHitSkill2_Final");
}

void Hero27_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero27_CoreV3::LaunchSkill2Coroutine() {
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = true;
    Frame::PlaySkill2Sound(*this, 0);
    // The skill-3 charge time, not skill 2's.
    co_await ae::Wait(animCtrl ? animCtrl->skill3BuffTime : 0.f);
    if (inputCtrl) inputCtrl->inputSkill2State = Skill2State::LAUNCH;
    co_await ae::Wait(0.1f);

    // The opponent is looked up again after the waits, so no pointer to it is kept across a
    // suspension.
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = false;
    M::Mark mark = M::MarkOpponent(*this);
    // Stops short on the fighter's own side: with the mark at (10, 0) and an aim of (1, 0) the
    // dash ends at (7.5, 0).
    M::Rush(*this, mark.Pos() - mark.d * kStandOff, kDashTime);
    // Deals no damage; it holds the opponent for 0.1 s, the same time as the dash and the wait
    // below, until the first strike.
    M::WriteHit(*this, 0, mark.d, M::kHoldHit, 0, 0.1f, 0, AttackType::SkillAttack);
    co_await ae::Wait(0.1f);

    ae::ParticleSystem* plain = extras.Effect("effHitSkill2");
    for (const Strike& s : kStrikes) {
        // Either effect can be chosen per row without touching the loop; the plain one is fetched
        // once before it.
        ae::ParticleSystem* eff = s.final ? effHitSkill2_Final.get() : plain;
        M::Strike(*this, mark, eff, s.k * power, s.hitType, s.magnitude, s.duration, 0.05f, s.attackType);
        Frame::PlayAttackSound(s.attackSound);
        Frame::PlayComboSound(s.comboSound);
        co_await ae::Wait(s.wait);
    }

    M::EndSkill2(*this);
}

void Hero27_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero27_CoreV3::LaunchSkill3Coroutine() { return Frame::StandardSkill3(*this); }

void Hero27_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

void Hero27_CoreV3::OnSkill3CollisionTarget(SkillV3* skill3) {
    (void)skill3;
    // The series needs nothing from the object, so it can go on after the object's lifetime has
    // ended.
    StartCoroutine(OnSkill3CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

ae::Routine Hero27_CoreV3::OnSkill3CollisionTargetCoroutine() {
    return Frame::FourHitSeries(*this, Frame::Kind::Skill3, {0.15f, 1, 24, 0.45f}, Frame::Kind::Skill2);
}
