/*
 * Runs the beam cast and the projectile cast of one hero, leaning on HeroSkillFrame for the steps
 * heroes share. A beam cast charges, enters LAUNCH, spawns the beam and then stays open: the
 * routine finishes without closing it, and one of the completion methods must do so later. On
 * contact the beam is put away first and its hit is delivered by a separate routine a moment
 * afterwards. The projectile cast follows a fixed timetable instead and closes by itself.
 */
#include "heroes/beam/hero14_1_core_v3.h"

#include <string>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill2_type2_v3.h"
#include "battle/fighter/skill_v3.h"
#include "engine/core/log.h"
#include "engine/pool/pool.h"
#include "heroes/frame/hero_skill_frame.h"

using Frame = HeroSkillFrame;

void Hero14_1_CoreV3::Start() {}

void Hero14_1_CoreV3::Update() {
    if (!ready) return;
    AutoRotation();
    AutoSensor();
}

// ---- completions

void Hero14_1_CoreV3::CompleteSkill(SkillV3* skill) { Frame::CompleteNow(activeSkills, skill); }

// CompleteNow pools or deactivates the object, and the pointer is still used afterwards, so
// AutoReset depends on the object outliving its return.
void Hero14_1_CoreV3::PutAwayBeam(SkillV3* skill2) {
    if (!skill2) return;
    Frame::CompleteNow(activeSkills, skill2);
    if (auto* beam = dynamic_cast<Skill2Type2V3*>(skill2)) beam->AutoReset();
}

void Hero14_1_CoreV3::EndCast() {
    if (InputControllerV3* c = inputCtrl.get()) {
        c->EndSkill2();
        // Left at LAUNCH, the opponent could neither attack nor cast for the rest of the fight.
        c->inputSkill2State = Skill2State::NONE;
    }
}

void Hero14_1_CoreV3::CompleteSkill2(SkillV3* skill2) {
    PutAwayBeam(skill2);
    EndCast();
}

void Hero14_1_CoreV3::CompleteWinSkill2(SkillV3* skill2) {
    PutAwayBeam(skill2);
    EndCast();
}

// A lost clash clears the state like the other endings, but LaunchSkill2Loss takes the place of
// EndSkill2, so EndCast cannot be used here.
void Hero14_1_CoreV3::CompleteLostSkill2(SkillV3* skill2) {
    PutAwayBeam(skill2);
    if (InputControllerV3* c = inputCtrl.get()) {
        c->inputSkill2State = Skill2State::NONE;
        c->LaunchSkill2Loss();
    }
}

// ---- skill 2: the beam

void Hero14_1_CoreV3::LaunchSkill2() {
    // Gives this cast a new number. A hit routine still waiting from the previous cast compares
    // its saved number with this one.
    ++casts_;
    Frame::LaunchSkill2(*this, actionTracker, animTracker);
}

ae::Routine Hero14_1_CoreV3::LaunchSkill2Coroutine() {
    // The opponent's flag is up from the start of the charge until just before the beam appears.
    // The opponent is looked up afresh after the waits instead of being held across them.
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = true;
    Frame::PlaySkill2Sound(*this, 0);
    co_await ae::Wait(animCtrl ? animCtrl->skill2BuffTime : 0.f);
    if (inputCtrl) inputCtrl->inputSkill2State = Skill2State::LAUNCH;
    co_await ae::Wait(kLaunchLead);
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = false;
    // The beam's outcome ends the cast.
    StartSkill2();
}

void Hero14_1_CoreV3::StartSkill2() {
    SkillV3* skill = SpawnSkill(skill2Pbs, animCtrl ? animCtrl->skill2Trans.get() : nullptr);
    // The result is null both when nothing was spawned and when the object is of another class;
    // either way no beam will report an ending, so the cast is closed here.
    auto* beam = dynamic_cast<Skill2Type2V3*>(skill);
    if (!beam) {
        // Nothing would ever end the cast: the fighter would stay in its skill state.
        ae::Log::Error(ae::Str(heroName, ": the skill-2 template makes no beam (Skill2Type2V3); the cast ends"));
        if (skill) Frame::CompleteNow(activeSkills, skill);
        EndCast();
        return;
    }
    beam->playerBeam = gameObject()->tag.find("Player") != std::string::npos;
    // The direction is taken once, at the spawn; without an input controller it is zero.
    beam->director = inputCtrl ? inputCtrl->inputNormalizedVector : ae::Vec2{0, 0};
    Frame::PlaySkill2Sound(*this, 1);
}

void Hero14_1_CoreV3::OnSkill2InteractTarget() {
    // Sound 1 belongs to the beam in flight and has to stop before the contact sound replaces it.
    Frame::StopSkill2Sound(*this, 1);
    Frame::PlaySkill2Sound(*this, 2);
}

void Hero14_1_CoreV3::OnSkill2CollisionTarget(SkillV3* skill2) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine(skill2));
    Frame::ShakeSkillHit();
}

ae::Routine Hero14_1_CoreV3::OnSkill2CollisionTargetCoroutine(SkillV3* skill2) {
    // The hit takes the beam's values of this launch, whatever happens to the object meanwhile.
    float ratio = skill2 ? skill2->skillRatio() : 1.f;
    // Copied before CompleteSkill2 below, since a pooled beam may be reset or reused during the
    // waits. A null skill falls back to ratio 1, no direction, magnitude 0.5 and duration 1.
    ae::Vec2 director = skill2 ? skill2->director : ae::Vec2{0, 0};
    float magnitude = skill2 ? skill2->magnitude : 0.5f;
    float duration = skill2 ? skill2->duration : 1.f;
    // If the routine starts in cast 3 and the fighter has begun cast 4 by the time the hit lands,
    // the numbers differ and the newer cast is left alone.
    const std::uint32_t cast = casts_;
    CompleteSkill2(skill2);
    // Counted from this routine's start, the effect comes at 0.05 s and the hit at 0.15 s. The hit
    // is sent even if no effect could be made.
    co_await ae::Wait(kHitEffectLead);
    Frame::Effect effect = Frame::EffectAtOpponent(*this, Frame::Kind::Skill2);
    if (effect) StartCoroutine(EndHitSkill2Coroutine(effect.object->transform()));
    co_await ae::Wait(kHitLead);
    if (InputControllerV3* o = Frame::Opponent(*this)) {
        float p = inputCtrl ? inputCtrl->power : 0.f;
        // The attacker's power is read at this moment, while the ratio dates from the contact:
        // power 100 and ratio 1.5 give 150.
        o->inputHit = NewHit(p * ratio, director, HitInfo::kHeavy, magnitude, duration, 0, AttackType::Skill);
    }
    // The cast ended with the beam put away; ending it again here would cut short a dash, an
    // attack or a skill the fighter began since. Only a cast still open is ended.
    if (cast == casts_ && inputCtrl && inputCtrl->InSkill2State()) EndCast();
}

ae::Routine Hero14_1_CoreV3::EndHitSkill2Coroutine(ae::Transform* effect) {
    // Nothing reads held; it lives in the routine's frame through the 0.8 s of waits and goes when
    // the routine does.
    Frame::HeldEffect held{Frame::EffectOf(effect)};
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    co_await ae::Wait(0.1f);
    co_await ae::Wait(0.3f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 1);
    co_await ae::Wait(0.4f);
}

// ---- skill 3: projectile and two-hit series

void Hero14_1_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero14_1_CoreV3::LaunchSkill3Coroutine() {
    return Frame::StandardSkill3(*this, {.closeUpExtra = 0.1f,
                                         .afterCloseUp = 0.3f,
                                         .endLead = 0.3f,
                                         .tail = std::nullopt,
                                         .openWithSkill2Sound = true,
                                         .holdThreatToEnd = true});
}

void Hero14_1_CoreV3::StartSkill3() {
    // A failed spawn needs no more than a warning, because StandardSkill3 ends the cast on its own
    // schedule, unlike the beam's cast.
    if (!SpawnSkill(skill3Pbs, animCtrl ? animCtrl->skill3Trans.get() : nullptr))
        ae::Log::Warn(ae::Str(heroName, ": no skill-3 object launched"));
}

void Hero14_1_CoreV3::OnSkill3CollisionTarget(SkillV3* skill3) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine(skill3));
    Frame::ShakeSkillHit();
}

ae::Routine Hero14_1_CoreV3::OnSkill3CollisionTargetCoroutine(SkillV3* skill3) {
    // The second light hit falls at 0.1 s; waitBeforeComplete moves the finisher call from 0.3 s
    // to 0.4 s.
    return Frame::TwoHitSeries(*this, skill3, Frame::Kind::Skill3,
                               {.k = 0.35f, .K = 1.f, .m = 24.f, .delay = 0.2f, .waitBeforeComplete = 0.1f});
}
