/*
 * Skill 2 is a chain of jumps, each followed by a call to Strike, which writes the hit and leaves
 * the effect and sound to its own coroutine, so the chain's timing does not depend on them. Skill
 * 3 spawns a wave, and the wave's contact starts a series that runs beside the cast. The aim is
 * read afresh after each move, because the fighter changes sides of the opponent.
 */
#include "heroes/melee/hero28/hero28_core_v3.h"

#include <cmath>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill_v3.h"
#include "battle/scene/gp_v3.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/fx/particles.h"
#include "engine/pool/pool.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/frame/melee_moves.h"
#include "heroes/melee/hero28/skill3_v3_hero28.h"

using Frame = HeroSkillFrame;
using M = MeleeMoves;

// Configures the wave by hand instead of through StartSkill3, since no cast is running yet.
void Hero28_CoreV3::Start() {
    ae::GameObject* obj = SpawnFromPool(skill3Pbs, {0, kStartHeight}, SpawnRotation({0.5f, 0.5f}));
    if (!obj) return;
    auto* wave = obj->GetComponent<Skill3V3_Hero28>();
    // An object of another class goes straight back to the pool, together with its generation, so
    // it is not left lying in the scene.
    if (!wave) {
        ae::Log::Error(ae::Str(heroName, ": the skill-3 template is no Skill3V3_Hero28; no opening wave"));
        ReturnToPool(obj, ae::Pools::Generation(obj));
        return;
    }
    // Author, direction and target tag are filled in before Launch, so the wave does not start
    // with values left from an earlier use.
    wave->author = this;
    wave->director = M::Aim(*this);
    if (CoreControllerV3* other = Frame::OpponentBody(*this)) wave->targetTag = other->gameObject()->tag;
    wave->Launch();
}

void Hero28_CoreV3::CompleteSkill(SkillV3* skill) { Frame::CompleteNow(activeSkills, skill); }

// ---- skill 2: three jumps through the opponent

void Hero28_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

// The hit is written first and does not depend on the effect. If the pool yields no effect, the
// damage and the shake remain, but the hit sound is lost, as the coroutine that plays it is not
// started.
void Hero28_CoreV3::Strike(ae::Vec2 director, int hitType, float magnitude, float duration, float turn) {
    M::WriteHit(*this, 0.25f * power, director, hitType, magnitude, duration, 0.05f, AttackType::SkillAttack);
    Frame::Effect e = Frame::EffectAtOpponent(*this, Frame::Kind::Skill2);
    ae::Transform* t = e ? e.object->transform() : nullptr;
    // Adds to the rotation the effect already has, so the three strikes look different though they
    // share one effect.
    if (t && turn != 0) t->SetRotation(t->rotation() + turn);
    M::ShakeHit();
    if (t) StartCoroutine(EndHitSkill2Coroutine(t));
}

ae::Routine Hero28_CoreV3::LaunchSkill2Coroutine() {
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = true;
    Frame::PlaySkill2Sound(*this, 0);
    // The skill-3 charge time, not skill 2's.
    co_await ae::Wait(animCtrl ? animCtrl->skill3BuffTime : 0.f);
    if (inputCtrl) inputCtrl->inputSkill2State = Skill2State::LAUNCH;
    co_await ae::Wait(0.1f);

    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = false;
    // Lands beyond the opponent: from (4, 0) with the opponent at (10, 0) the aim is (1, 0) and
    // the fighter is set at (12, 0). From there the aim is (-1, 0), so the next jump ends at (8,
    // 0).
    M::SetDown(*this, M::OpponentPos(*this) + M::Aim(*this) * kJump);
    co_await ae::Wait(0.075f);
    // The aim must be read after the jump; the one used to place the fighter would point away from
    // the opponent.
    Strike(M::Aim(*this), 0, 0.05f, 0.5f, 0);
    co_await ae::Wait(0.225f);

    M::SetDown(*this, M::OpponentPos(*this) + M::Aim(*this) * kJump);
    co_await ae::Wait(0.075f);
    Strike(M::Aim(*this), 1, 0.05f, 0.5f, 90);
    co_await ae::Wait(0.2f);

    // Uses a fixed upward offset, not the aim, so the last strike comes from above whichever side
    // the fighter was on.
    M::SetDown(*this, M::OpponentPos(*this) + ae::Vec2{0, kJump});
    co_await ae::Wait(0.1f);
    ae::Vec2 v = M::Aim(*this);
    // From straight above, the aim (0, -1) becomes (0.1, -1), which tilts the final knock-back
    // slightly off the vertical.
    Strike({v.x + 0.1f, v.y}, HitInfo::kHeavy, 24, 0.75f, 40);
    co_await ae::Wait(0.3f);

    M::EndSkill2(*this);
}

ae::Routine Hero28_CoreV3::EndHitSkill2Coroutine(ae::Transform* hitSkillTrans) {
    // Keeps hold of the effect for the 0.5 s of this routine and gives it back when the routine
    // ends.
    Frame::HeldEffect held{Frame::EffectOf(hitSkillTrans)};
    co_await ae::Wait(0.1f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    co_await ae::Wait(0.4f);
}

// ---- skill 3: the wave

void Hero28_CoreV3::LaunchSkill3() {
    ae::Log::Info("launch skill 3 hero 28");
    Frame::LaunchSkill3(*this, actionTracker, animTracker);
}

ae::Routine Hero28_CoreV3::LaunchSkill3Coroutine() {
    M::OpenCloseUp(*this);
    co_await ae::Wait(animCtrl ? animCtrl->skill3BuffTime : 0.f);

    if (InputControllerV3* o = Frame::Opponent(*this)) o->ShowAnim();
    // The end point is measured from the opponent, not from the fighter: with the opponent at (10,
    // 0) and an aim of (1, 0) it is (6, 0).
    M::Rush(*this, M::OpponentPos(*this) - M::Aim(*this) * kBackOff, 0.2f);
    co_await ae::Wait(0.1f);

    if (GPV3::Instance) GPV3::Instance->EndFocusMe(transform());
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill3 = false;
    // With the 0.1 s above this makes 0.4 s, longer than the 0.2 s rush, so the wave leaves from a
    // fighter that has come to rest.
    co_await ae::Wait(0.3f);
    StartSkill3();
    co_await ae::Wait(1.f);
    M::EndSkill3(*this);
}

void Hero28_CoreV3::StartSkill3() {
    ae::Vec2 v = M::Aim(*this);
    ae::Vec2 from = animCtrl && animCtrl->skill3Trans ? animCtrl->skill3Trans->transform()->position()
                                                       : transform()->position();
    // Across the aim; a part that is zero is nudged off it, so the turn is never undefined.
    ae::Vec2 p{-v.y, v.x};
    // An aim of (1, 0) gives (0, 1) across it, which becomes (0.01, 1).
    if (ae::Approximately(p.x, 0)) p.x = 0.01f;
    if (ae::Approximately(p.y, 0)) p.y = 0.01f;
    ae::Log::Info(ae::Str(p.x, " - ", p.y));
    SkillV3* skill = SpawnSkill(skill3Pbs, nullptr);
    if (!skill) return;
    ae::Transform* t = skill->transform();
    // Placement follows the spawn and overrides it. With no skill-3 anchor, the three units are
    // counted from the fighter itself.
    t->SetPosition(from + v * kAhead);
    bool facingRight = inputCtrl && inputCtrl->inputFlip;
    // Facing the other way turns the wave by half a circle; a missing input controller counts as
    // that case.
    t->SetRotation(SpawnRotation(p) + (facingRight ? 0.f : 180.f));
    skill->director = v;
}

void Hero28_CoreV3::OnSkill3CollisionTarget(SkillV3* skill3) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine(skill3));
    Frame::ShakeSkillHit();
}

ae::Routine Hero28_CoreV3::OnSkill3CollisionTargetCoroutine(SkillV3* skill3) {
    // Keeps the wave at hand through the waits, so that it can be completed 0.5 s into the series.
    Frame::Reporter object(skill3);
    float P = inputCtrl ? inputCtrl->power : 0.f;
    // The first hit drives straight down whatever the aim. Without an input controller its damage
    // is 0.
    M::WriteHit(*this, 0.45f * P, {0, -1}, 0, 10, 1, 0.05f, AttackType::Normal);
    ae::Log::Info("on skill3 collision target");
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    Frame::HeldEffect a{Frame::EffectAtOpponent(*this, Frame::Kind::Skill3)};
    co_await ae::Wait(0.1f);
    Frame::Hit(*this, 0.45f, 1, 0.2f, 0.5f, 0.05f);
    co_await ae::Wait(0.1f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    if (a.effect)
        if (auto* ps = a.effect.object->GetComponent<ae::ParticleSystem>()) ps->Play();
    co_await ae::Wait(0.2f);
    // Returned by hand, before the routine ends, so that the first effect is back in the pool when
    // the finisher takes its own.
    Frame::ReturnEffect(a.effect);
    Frame::HeldEffect b{Frame::EffectAtOpponent(*this, Frame::Kind::Skill3)};
    Frame::Finisher(*this, 0.8f, 24, 0.05f);
    co_await ae::Wait(0.1f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    object.Complete(*this);
    // Nothing more is hit; the wait keeps the second effect held until it has played.
    co_await ae::Wait(0.4f);
}
