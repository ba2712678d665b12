/*
 * Casts hero 32's skills as timed coroutines that write hits straight into the opponent's input
 * controller. Skill 2 is finished within its one coroutine. Skill 3 dashes, strikes and then calls
 * StartSkill3 itself to put a burst out; the burst's touch starts a second coroutine that runs
 * beside the first. The opponent is looked up again after the waits, since it may be gone by then,
 * and both casts end by clearing their own input state.
 */
#include "heroes/shots/hero32/hero32_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/scene/gp_v3.h"
#include "engine/fx/tweens.h"
#include "engine/fx/particles.h"
#include "heroes/frame/hero_skill_frame.h"

using Frame = HeroSkillFrame;

void Hero32_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero32_CoreV3::LaunchSkill2Coroutine() {
    // The opponent's skill-2 flag stays up for the charge and 0.1 s more; it has to be lowered
    // again below.
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = true;
    Frame::PlaySkill2Sound(*this, 0);
    co_await ae::Wait(animCtrl ? animCtrl->skill2BuffTime : 0.f);
    if (inputCtrl) inputCtrl->inputSkill2State = Skill2State::LAUNCH;
    co_await ae::Wait(0.1f);
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill2 = false;
    co_await ae::Wait(0.3f);
    // The blow lands 0.4 s after LAUNCH (0.1 + 0.3), with no collision test in between.
    Frame::Hit(*this, 1.f, HitInfo::kHeavy, 22.5f, 0.7f, 0.3f, AttackType::Skill);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    Frame::HeldEffect held{Frame::EffectAtOpponent(*this, Frame::Kind::Skill2)};
    co_await ae::Wait(0.8f);
    Frame::ReturnEffect(held.effect);
    co_await ae::Wait(0.3f);
    // The cast stays open 1.1 s after the blow; EndSkill2 and the NONE state then close it.
    if (InputControllerV3* c = inputCtrl.get()) {
        c->EndSkill2();
        c->inputSkill2State = Skill2State::NONE;
    }
}

void Hero32_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero32_CoreV3::LaunchSkill3Coroutine() {
    // Fetched at the start of the cast because the burst's hit series takes its effects from this
    // template.
    effHitSkill3_Final = extras.Template("effHitSkill3_Final");
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeSkillLaunch();
    if (GPV3::Instance) GPV3::Instance->FocusMe(transform());
    // The opponent's animation is hidden for the close-up; the ShowAnim after the dash brings it
    // back.
    if (InputControllerV3* o = Frame::Opponent(*this)) {
        o->HideAnim();
        o->inputTargetSkill3 = true;
    }
    Frame::PlaySkill3Sound(*this, 0);
    co_await ae::Wait(animCtrl ? animCtrl->skill3BuffTime : 0.f);

    // The dash: up to 2.5 units short of the opponent, which is caught without damage.
    ae::Ref<CoreControllerV3> target(Frame::OpponentBody(*this));
    ae::Vec2 d = inputCtrl ? inputCtrl->inputNormalizedVector : ae::Vec2{0, 0};
    // With the opponent at x = 10 and an aim of (1, 0) the dash ends at x = 7.5. A zero aim leaves
    // no gap and ends on the opponent itself.
    if (target) ae::Tweens::Current().MoveTo(transform(), target->transform()->position() - d * 2.5f, 0.1f);
    // A hit of zero damage and no animation, written as the dash starts.
    if (InputControllerV3* o = Frame::Opponent(*this))
        o->inputHit = NewHit(0, d, HitInfo::kNoAnim, 0, 0.1f, 0, AttackType::SkillAttack);
    // As long as the dash itself, so the fighter has arrived before the close-up ends and the
    // strike falls.
    co_await ae::Wait(0.1f);

    if (InputControllerV3* o = Frame::Opponent(*this)) o->ShowAnim();
    if (GPV3::Instance) GPV3::Instance->EndFocusMe(transform());
    if (InputControllerV3* o = Frame::Opponent(*this)) o->inputTargetSkill3 = false;
    // The live hit effect on the fighter, moved onto the opponent.
    if (ae::ParticleSystem* live = extras.Effect("effHitSkill3"); live && target) {
        // This effect is not taken from the pool: it is moved and replayed, so there is nothing to
        // give back.
        live->transform()->SetPosition(target->transform()->position());
        live->Play();
    }
    // The strike does half the body's power, and the burst follows 1.1 s later.
    if (InputControllerV3* o = Frame::Opponent(*this))
        o->inputHit = NewHit(0.5f * power, d, HitInfo::kHeavy, 23.5f, 1.2f, 0.1f, AttackType::SkillAttack);
    Frame::PlayAttackSound(0);
    co_await ae::Wait(1.1f);

    StartSkill3();
    co_await ae::Wait(1.2f);
    if (InputControllerV3* c = inputCtrl.get()) {
        c->EndSkill3();
        c->inputSkill3 = false;
    }
}

void Hero32_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3); }

void Hero32_CoreV3::OnSkill3CollisionTarget(SkillV3*) { StartCoroutine(OnSkill3CollisionTargetCoroutine()); }

// Its first light hit replaces the hit the burst wrote; the burst is left to its lifetime.
ae::Routine Hero32_CoreV3::OnSkill3CollisionTargetCoroutine() {
    // Light hits fall at 0, 0.1, 0.2 and 0.3 s, the finisher at 0.5 s and its sound at 0.6 s. The
    // first effect is replayed at 0.2 s, then given back at 0.5 s to make way for a fresh one
    // under the finisher.
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
    Frame::HeldEffect a{Frame::EffectAtOpponent(*this, effHitSkill3_Final)};
    Frame::ShakeSkillHit();
    Frame::LightHit(*this, 0.1f, 0);
    co_await ae::Wait(0.1f);
    Frame::LightHit(*this, 0.1f, 1);
    co_await ae::Wait(0.1f);
    if (a.effect)
        if (auto* ps = a.effect.object->GetComponent<ae::ParticleSystem>()) ps->Play();
    Frame::LightHit(*this, 0.1f, 2);
    co_await ae::Wait(0.1f);
    Frame::LightHit(*this, 0.1f, 3);
    co_await ae::Wait(0.2f);
    Frame::ReturnEffect(a.effect);
    Frame::HeldEffect b{Frame::EffectAtOpponent(*this, effHitSkill3_Final)};
    Frame::Finisher(*this, 0.6f, 25.f, 0);
    co_await ae::Wait(0.1f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 1);
    co_await ae::Wait(0.4f);
}
