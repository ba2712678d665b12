/*
 * Casts each skill as a timed coroutine that spawns one object and then closes the cast on the
 * input controller. The object's contact returns through the collision methods, which start a hit
 * series beside the cast, so the two overlap and neither waits for the other. The threat flags on
 * the opponent's controller are shared state: what a cast raises it must lower again. Camera,
 * battle and controller pointers are tested at each use, because the routines go on without them.
 */
#include "heroes/shots/hero00/hero00_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/scene/gp_v3.h"
#include "heroes/frame/hero_skill_frame.h"

using Frame = HeroSkillFrame;

void Hero00_CoreV3::CompleteSkill(SkillV3* skill) { Frame::CompleteNow(activeSkills, skill); }

// ---- skill 2: the opponent stays warned from the cast to its end

void Hero00_CoreV3::LaunchSkill2() {
    Frame::LaunchSkill2(*this, actionTracker, animTracker);
    // Raised here and not in the coroutine; the last step of LaunchSkill2Coroutine is the only
    // place in this file that lowers it.
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = true;
}

ae::Routine Hero00_CoreV3::LaunchSkill2Coroutine() {
    Frame::PlaySkill2Sound(*this, 0);
    co_await ae::Wait(animCtrl ? animCtrl->skill2BuffTime : 0.f);
    if (inputCtrl) inputCtrl->inputSkill2State = Skill2State::LAUNCH;
    co_await ae::Wait(0.25f);
    StartSkill2();
    // The shot leaves 0.25 s into the launch but 0.4 is taken off here, so the cast ends 0.05 s
    // before the launch time is up: for 1.0 s, 0.25 + 0.6 + 0.1 = 0.95.
    co_await ae::Wait((animCtrl ? animCtrl->skill2LaunchTime : 0.f) - 0.4f);
    co_await ae::Wait(0.1f);
    if (InputControllerV3* c = inputCtrl.get()) {
        c->EndSkill2();
        c->inputSkill2State = Skill2State::NONE;
    }
    // Outside the test of the own controller, so the warning is lowered even when that controller
    // is null.
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = false;
}

void Hero00_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero00_CoreV3::OnSkill2CollisionTarget(SkillV3* skill2) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine(skill2));
    Frame::ShakeSkillHit();
}

ae::Routine Hero00_CoreV3::OnSkill2CollisionTargetCoroutine(SkillV3* skill2) {
    // completeFirst is set here, while hero 05's call to the same series leaves it at its default.
    return Frame::TwoHitSeries(*this, skill2, Frame::Kind::Skill2,
                               {.k = 0.15f, .K = 0.7f, .m = 17.f, .delay = 0.2f, .completeFirst = true});
}

// ---- skill 3

void Hero00_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

// The standard ultimate, with the threat cleared first when the close-up ends and the own flag
// cleared before the cast ends.
ae::Routine Hero00_CoreV3::LaunchSkill3Coroutine() {
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeSkillLaunch();
    if (InputControllerV3* o = Frame::Opponent(*this)) {
        o->inputTargetSkill3 = true;
        // HideAnim and FocusMe last for the close-up and are undone by ShowAnim and EndFocusMe
        // after the charge; a change to one side needs the other.
        o->HideAnim();
    }
    if (GPV3::Instance) GPV3::Instance->FocusMe(transform());
    Frame::PlaySkill3Sound(*this, 0);
    co_await ae::Wait((animCtrl ? animCtrl->skill3BuffTime : 0.f) + 0.1f);
    if (InputControllerV3* o = Frame::Opponent(*this)) {
        o->inputTargetSkill3 = false;
        o->ShowAnim();
    }
    if (GPV3::Instance) GPV3::Instance->EndFocusMe(transform());
    co_await ae::Wait(0.3f);
    StartSkill3();
    // Here the parts add up to the full launch time: for 1.0 s, 0.3 before the spawn, 0.6 now and
    // 0.1 after.
    co_await ae::Wait((animCtrl ? animCtrl->skill3LaunchTime : 0.f) - 0.4f);
    co_await ae::Wait(0.1f);
    if (InputControllerV3* c = inputCtrl.get()) {
        c->inputSkill3 = false;
        c->EndSkill3();
    }
}

void Hero00_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

void Hero00_CoreV3::OnSkill3CollisionTarget(SkillV3* skill3) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine(skill3));
    Frame::ShakeSkillHit();
}

ae::Routine Hero00_CoreV3::OnSkill3CollisionTargetCoroutine(SkillV3* skill3) {
    Frame::Reporter object(skill3);
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
    Frame::HeldEffect effect{Frame::EffectAtOpponent(*this, Frame::Kind::Skill3)};
    Frame::LightHit(*this, 0.35f, 0);
    co_await ae::Wait(0.1f);
    Frame::LightHit(*this, 0.35f, 1);
    co_await ae::Wait(0.1f);
    // The object is completed 0.2 s in, after both light hits. The finisher follows at 0.6 s with
    // a shake of its own, and the series ends at 1.2 s.
    object.Complete(*this);
    co_await ae::Wait(0.4f);
    Frame::ShakeSkillHit();
    Frame::Finisher(*this, 1.f, 24.f, 0.2f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
    co_await ae::Wait(0.6f);
}
