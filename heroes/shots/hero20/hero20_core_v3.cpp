/*
 * Runs hero 20's shot and ultimate and holds the routines other heroes borrow. A contact starts
 * the impact series of four light hits and a finisher. The ultimate stages a close-up, jumps near
 * the opponent, writes eight hits and spawns the orb, whose contact starts that series again. The
 * shared routines are static and reach controllers, power and position through the body or target
 * passed in, so they act for whichever core calls them.
 */
#include "heroes/shots/hero20/hero20_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/scene/gp_v3.h"
#include "engine/fx/particles.h"

using Frame = HeroSkillFrame;


void Hero20_CoreV3::CompleteSkill(SkillV3* skill) { Frame::CompleteNow(activeSkills, skill); }

// ---- skill 2

void Hero20_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero20_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.3f, 0.1f); }

void Hero20_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero20_CoreV3::OnSkill2CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

ae::Routine Hero20_CoreV3::OnSkill2CollisionTargetCoroutine() {
    return ImpactSeries(*this, Frame::Kind::Skill2, 0.6f, 22.f, 0);
}

// The light hits fall at 0, 0.1, 0.2 and 0.3 s, the finisher at 0.5, the closing sound at 0.6 and
// the end at 1. With K 0.6 the factors add up to 4 x 0.1 + 0.6 = 1.
ae::Routine Hero20_CoreV3::ImpactSeries(CoreControllerV3& body, Frame::Kind kind, float K, float m, float delay,
                                        bool shakeFirst) {
    Frame::PlayHitSound(body, Frame::Kind::Skill2, 0);
    Frame::HeldEffect a{Frame::EffectAtOpponent(body, kind)};
    // For callers whose contact handler does not shake; with one that does, passing true would
    // shake twice.
    if (shakeFirst) Frame::ShakeSkillHit();
    Frame::LightHit(body, 0.1f, 0);
    co_await ae::Wait(0.1f);
    Frame::LightHit(body, 0.1f, 1);
    co_await ae::Wait(0.1f);
    if (a.effect)
        if (auto* ps = a.effect.object->GetComponent<ae::ParticleSystem>()) ps->Play();
    Frame::LightHit(body, 0.1f, 2);
    co_await ae::Wait(0.1f);
    Frame::LightHit(body, 0.1f, 3);
    co_await ae::Wait(0.2f);
    // A goes back before B is taken, so the series does not hold two effects of the kind at once.
    Frame::ReturnEffect(a.effect);
    Frame::HeldEffect b{Frame::EffectAtOpponent(body, kind)};
    Frame::Finisher(body, K, m, delay);
    co_await ae::Wait(0.1f);
    Frame::PlayHitSound(body, Frame::Kind::Skill2, 1);
    co_await ae::Wait(0.4f);
}

// ---- skill 3

// The whole entry: the own flag is raised like every other ultimate's, so the opponent may not
// strike back through the flurry; the routine lowers it at the end.
void Hero20_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero20_CoreV3::LaunchSkill3Coroutine() {
    effHitSkill3_Attack = extras.Effect("effHitSkill3_Attack");
    return EightHitUltimate(*this, effHitSkill3_Attack.get());
}

// With the opponent at (5, 0) and d = (1, 0) the body lands at (3.5, 0); with d = (-1, 0) it lands
// at (6.5, 0). Without an opponent the body stays put, d is still written and the result is null.
CoreControllerV3* Hero20_CoreV3::JumpShortOf(CoreControllerV3& body, ae::Vec2& d) {
    CoreControllerV3* target = Frame::OpponentBody(body);
    // With no input controller d is zero, which puts the body right on the opponent and leaves the
    // hits without a direction.
    d = body.inputCtrl ? body.inputCtrl->inputNormalizedVector : ae::Vec2{0, 0};
    if (target) body.transform()->SetPosition(target->transform()->position() - d * 1.5f);
    return target;
}

// Sets the position once and does not attach the effect, so a moving target needs a call per
// strike.
void Hero20_CoreV3::MoveEffectTo(ae::ParticleSystem* effect, CoreControllerV3* target) {
    if (effect && target) effect->transform()->SetPosition(target->transform()->position());
}

namespace {
// sound is the number given to PlayAttackSound and wait the pause after the strike. The hit delay
// is not in the table because it is 0.1 for the whole flurry.
struct FlurryHit {
    float k;
    int hitType;
    float magnitude, duration;
    int sound;
    float wait;
};
// Seven factors of 0.1 and one of 0.15 make 0.85: with a power of 200 that is seven hits of 20 and
// a last one of 30. The waits add up to 1.795 s.
constexpr FlurryHit kEightHits[] = {
    {0.1f, 0, 0.2f, 0.4f, 1, 0.25f},  {0.1f, 0, 0.2f, 0.4f, 1, 0.25f},  {0.1f, 1, 0.2f, 0.4f, 1, 0.4f},
    {0.1f, 2, 0.2f, 0.4f, 2, 0.165f}, {0.1f, 3, 0.2f, 0.4f, 2, 0.165f}, {0.1f, 3, 0.2f, 0.4f, 2, 0.165f},
    {0.1f, 3, 0.2f, 0.4f, 2, 0.2f},   {0.15f, 4, 2.f, 1.2f, 2, 0.2f},
};
}  // namespace

// body is a reference used after every wait, so it must outlive the routine. attackEffect may be
// null; the strikes then land without it.
ae::Routine Hero20_CoreV3::EightHitUltimate(CoreControllerV3& body, ae::ParticleSystem* attackEffect) {
    ae::Ref<ae::ParticleSystem> effect(attackEffect);
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeSkillLaunch();
    if (InputControllerV3* o = Frame::Opponent(body)) {
        o->inputTargetSkill3 = true;
        o->HideAnim();
    }
    if (GPV3::Instance) GPV3::Instance->FocusMe(body.transform());
    Frame::PlaySkill3Sound(body, 0);
    co_await ae::Wait((body.animCtrl ? body.animCtrl->skill3BuffTime : 0.f) + 0.1f);

    // Must mirror the close-up's start: the flag, the hidden opponent and the focus are all
    // released before the jump.
    if (InputControllerV3* o = Frame::Opponent(body)) {
        o->inputTargetSkill3 = false;
        o->ShowAnim();
    }
    if (GPV3::Instance) GPV3::Instance->EndFocusMe(body.transform());
    ae::Vec2 d;
    ae::Ref<CoreControllerV3> target(JumpShortOf(body, d));
    co_await ae::Wait(0.3f);

    for (const FlurryHit& h : kEightHits) {
        MoveEffectTo(effect.get(), target.get());
        // Each strike assigns the same inputHit, so without the wait between them a later strike
        // would replace the earlier one.
        if (InputControllerV3* o = Frame::Opponent(body))
            o->inputHit = NewHit(h.k * body.power, d, h.hitType, h.magnitude, h.duration, 0.1f, AttackType::Skill);
        if (effect) effect->Play();
        if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeHit();
        Frame::PlayAttackSound(h.sound);
        co_await ae::Wait(h.wait);
    }
    Frame::PlaySkill2Sound(body, 0);
    co_await ae::Wait(0.7f);
    // A virtual call, so a hero that borrows this routine fires its own orb.
    body.StartSkill3();
    co_await ae::Wait(0.9f);
    // The own flag stays up through the flurry and the orb's first 0.9 s, and is lowered here if
    // the controller still exists.
    if (InputControllerV3* c = body.inputCtrl.get()) {
        c->EndSkill3();
        c->inputSkill3 = false;
    }
}

// The orb leaves from the skill-2 anchor.
void Hero20_CoreV3::StartSkill3() { Frame::StandardSpawn(*this, Frame::Kind::Skill3, animCtrl ? animCtrl->skill2Trans.get() : nullptr); }

void Hero20_CoreV3::OnSkill3CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

ae::Routine Hero20_CoreV3::OnSkill3CollisionTargetCoroutine() {
    return ImpactSeries(*this, Frame::Kind::Skill3, 0.5f, 24.f, 0.2f);
}
