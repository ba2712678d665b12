/*
 * Runs hero 19's skills: skill 2 is the frame's launch followed by hero 20's impact series, while
 * skill 3 is a scripted combo written out here. That routine hides the opponent for the close-up,
 * jumps in, writes three hits straight to the opponent's input controller and then spawns the orb.
 * The orb's contact starts the impact series as a separate coroutine, so it can overlap the end of
 * the launch routine.
 */
#include "heroes/shots/hero19/hero19_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/scene/gp_v3.h"
#include "engine/fx/particles.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/shots/hero20/hero20_core_v3.h"

using Frame = HeroSkillFrame;


void Hero19_CoreV3::CompleteSkill(SkillV3* skill) { Frame::CompleteNow(activeSkills, skill); }

// ---- skill 2: as hero 20's

void Hero19_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero19_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.3f, 0.1f); }

void Hero19_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero19_CoreV3::OnSkill2CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

ae::Routine Hero19_CoreV3::OnSkill2CollisionTargetCoroutine() {
    return Hero20_CoreV3::ImpactSeries(*this, Frame::Kind::Skill2, 0.6f, 22.f, 0);
}

// ---- skill 3: three heavier strikes

void Hero19_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

namespace {
// k scales the body's power and wait is the pause after the strike; the other fields go into the
// hit as they are.
struct FlurryHit {
    float k;
    int hitType;
    float magnitude, duration, delay, wait;
};
// The factors add up to 0.8: with a power of 100 the strikes carry 25, 25 and 30. They fall at 0,
// 0.3 and 0.65 s of the flurry.
constexpr FlurryHit kThreeHits[] = {
    {0.25f, 0, 0.5f, 0.6f, 0.1f, 0.3f},
    {0.25f, 1, 0.5f, 0.6f, 0.1f, 0.35f},
    {0.3f, 2, 1.f, 1.2f, 0, 0.2f},
};
}  // namespace

ae::Routine Hero19_CoreV3::LaunchSkill3Coroutine() {
    effHitSkill3_Attack = extras.Effect("effHitSkill3_Attack");
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeSkillLaunch();
    // The opponent is looked up and tested again after a wait, so no raw pointer to it is carried
    // across one.
    if (InputControllerV3* o = Frame::Opponent(*this)) {
        o->inputTargetSkill3 = true;
        o->HideAnim();
    }
    if (GPV3::Instance) GPV3::Instance->FocusMe(transform());
    Frame::PlaySkill3Sound(*this, 0);
    // Without an animation controller the buff time counts as 0 and the close-up lasts 0.1 s.
    co_await ae::Wait((animCtrl ? animCtrl->skill3BuffTime : 0.f) + 0.1f);

    // Undoes what the close-up set; leaving a step out would keep the opponent hidden, the focus
    // on or the flag raised.
    if (InputControllerV3* o = Frame::Opponent(*this)) o->ShowAnim();
    if (GPV3::Instance) GPV3::Instance->EndFocusMe(transform());
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill3 = false;
    ae::Vec2 d;
    // Fills d and moves this body. The three strikes share this one direction, while the effect is
    // placed at the target's current position each time.
    ae::Ref<CoreControllerV3> target(Hero20_CoreV3::JumpShortOf(*this, d));
    co_await ae::Wait(0.35f);

    for (const FlurryHit& h : kThreeHits) {
        Hero20_CoreV3::MoveEffectTo(effHitSkill3_Attack.get(), target.get());
        if (InputControllerV3* o = Frame::Opponent(*this))
            o->inputHit = NewHit(h.k * power, d, h.hitType, h.magnitude, h.duration, h.delay, AttackType::Normal);
        if (effHitSkill3_Attack) effHitSkill3_Attack->Play();
        Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
        if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeHit();
        co_await ae::Wait(h.wait);
    }
    Frame::PlaySkill2Sound(*this, 0);
    co_await ae::Wait(0.7f);
    StartSkill3();
    co_await ae::Wait(0.7f);
    // Comes last, 0.7 s after the orb's spawn; a return before this point would leave inputSkill3
    // as it was.
    if (InputControllerV3* c = inputCtrl.get()) {
        c->EndSkill3();
        c->inputSkill3 = false;
    }
}

void Hero19_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

// The series shakes the camera itself.
void Hero19_CoreV3::OnSkill3CollisionTarget(SkillV3*) { StartCoroutine(OnSkill3CollisionTargetCoroutine()); }

ae::Routine Hero19_CoreV3::OnSkill3CollisionTargetCoroutine() {
    return Hero20_CoreV3::ImpactSeries(*this, Frame::Kind::Skill3, 0.6f, 22.f, 0, true);
}
