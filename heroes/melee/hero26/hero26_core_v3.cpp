/*
 * Skill 2 works through a spawned shot whose contact starts a series of hits as a coroutine, so
 * the contact callback returns without waiting for it. Skill 3 works without an object: its
 * coroutine takes one mark of the opponent and walks a table of strikes, writing the hits itself.
 * Both launches go through the shared frame helpers with this body's action and animation
 * trackers.
 */
#include "heroes/melee/hero26/hero26_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "engine/core/log.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/frame/melee_moves.h"
#include "heroes/melee/hero26/skill2_v3_hero26.h"

using Frame = HeroSkillFrame;
using M = MeleeMoves;

// The damage factors add up to 1.75 times power and the waits to 2.3 s. Knock-back stays 0 until
// the last row, so the opponent is not pushed out of reach before the final strike.
const Hero26_CoreV3::Strike Hero26_CoreV3::kStrikes[9] = {
    {0.1f, 0, 0, 0.4f, 1, 0.25f},  {0.1f, 1, 0, 0.4f, 1, 0.25f},  {0.15f, 2, 0, 0.4f, 1, 0.4f},
    {0.15f, 3, 0, 0.4f, 2, 0.2f},  {0.2f, 2, 0, 0.4f, 2, 0.2f},   {0.2f, 3, 0, 0.4f, 2, 0.2f},
    {0.25f, 2, 0, 0.8f, 2, 0.2f},  {0.25f, 3, 0, 0.8f, 2, 0.3f},  {0.35f, 4, 18, 0.8f, 2, 0.3f},
};

void Hero26_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero26_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.4f, 0.3f); }

void Hero26_CoreV3::StartSkill2() {
    SkillV3* skill = Frame::StandardSpawn(*this, Frame::Kind::Skill2);
    if (skill && !dynamic_cast<Skill2V3_Hero26*>(skill)) {
        // Its series is written for the slowing shot; another object is put away unused.
        ae::Log::Error(ae::Str(heroName, ": the skill-2 template is no Skill2V3_Hero26; the shot is dropped"));
        Frame::CompleteNow(activeSkills, skill);
    }
}

void Hero26_CoreV3::OnSkill2CollisionTarget(SkillV3* skill2) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine(skill2));
    Frame::ShakeSkillHit();
}

ae::Routine Hero26_CoreV3::OnSkill2CollisionTargetCoroutine(SkillV3* skill2) {
    return Frame::TwoHitSeries(*this, skill2, Frame::Kind::Skill2, {0.15f, 0.7f, 22, 0.2f});
}

void Hero26_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero26_CoreV3::LaunchSkill3Coroutine() {
    M::OpenCloseUp(*this);
    // Runs 0.1 s past the charge, so the launch animation has begun before the fighter is moved.
    // Without an animation controller just the 0.1 s remains.
    co_await ae::Wait((animCtrl ? animCtrl->skill3BuffTime : 0.f) + 0.1f);

    M::CloseCloseUp(*this);
    // One mark serves all nine strikes; the aim is not read again inside the loop.
    M::Mark mark = M::Teleport(*this, kStandOff);
    co_await ae::Wait(0.3f);

    ae::ParticleSystem* eff = extras.Effect("effHitSkill3");
    for (const Strike& s : kStrikes) {
        M::Strike(*this, mark, eff, s.k * power, s.hitType, s.magnitude, s.duration, 0, AttackType::Skill);
        Frame::PlayAttackSound(s.sound);
        co_await ae::Wait(s.wait);
    }

    M::EndSkill3(*this);
}
