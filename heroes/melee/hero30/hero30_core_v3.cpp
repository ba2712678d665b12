/*
 * Skill 2 is a spawned shot whose contact starts a two-hit series. Skill 3 has two parts: strikes
 * written by the cast coroutine itself, then a beam object whose contact starts its own four-hit
 * series. The warning effect and the beam both take their place from BeamPoint, which depends on
 * this hero's own animation controller and falls back to the body when that is not there.
 */
#include "heroes/melee/hero30/hero30_core_v3.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill_v3.h"
#include "engine/core/log.h"
#include "engine/fx/particles.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/frame/melee_moves.h"
#include "heroes/melee/hero30/hero30_anim_v3.h"

using Frame = HeroSkillFrame;
using M = MeleeMoves;

// The cast gives each row 0.2 times power, so the four together deal 0.8 times power before the
// beam.
const Hero30_CoreV3::Strike Hero30_CoreV3::kStrikes[4] = {{1, 1, 0.15f}, {2, 1, 0.15f}, {1, 1, 0.15f}, {2, 2, 0.2f}};

void Hero30_CoreV3::Awake() {
    CoreControllerV3::Awake();
    // Fetched once here; the beam's series later takes it by address.
    hitSkill3V3_Final = extras.Template("hitSkill3V3_Final");
}

// ---- skill 2

void Hero30_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero30_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.5f, 0.1f); }

void Hero30_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero30_CoreV3::OnSkill2CollisionTarget(SkillV3* skill2) {
    (void)skill2;
    StartCoroutine(OnSkill2CollisionTargetCoroutine());
}

// Holds the hit effect for 0.9 s, the 0.15 s between the two hits and the 0.75 s after, and gives
// it back at the end.
ae::Routine Hero30_CoreV3::OnSkill2CollisionTargetCoroutine() {
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    Frame::ShakeSkillHit();
    Frame::HeldEffect e{Frame::EffectAtOpponent(*this, Frame::Kind::Skill2)};
    Frame::LightHit(*this, 0.5f, 0);
    co_await ae::Wait(0.15f);
    Frame::Hit(*this, 0.5f, 0, 24, 0.75f, 0.2f);
    co_await ae::Wait(0.75f);
}

// ---- skill 3: rush, strikes, the twin-anchor beam

void Hero30_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Vec2 Hero30_CoreV3::BeamPoint() const {
    auto* anim = dynamic_cast<Hero30_AnimV3*>(animCtrl.get());
    // Another controller class or a missing anchor gives the fighter's own position, so the beam
    // still has a place to start.
    if (!anim || !anim->skill3FinalTrans1 || !anim->skill3FinalTrans2) return transform()->position();
    ae::Vec2 a = anim->skill3FinalTrans1->transform()->position();
    ae::Vec2 b = anim->skill3FinalTrans2->transform()->position();
    // The middle of the anchors, pushed half a unit along the aim: (4, 1) and (6, 3) with an aim
    // of (1, 0) give (5, 2) and then (5.5, 2).
    return (a + b) * 0.5f + M::Aim(*this) * 0.5f;
}

ae::Routine Hero30_CoreV3::LaunchSkill3Coroutine() {
    M::OpenCloseUp(*this);
    co_await ae::Wait((animCtrl ? animCtrl->skill3BuffTime : 0.f) + 0.1f);

    M::CloseCloseUp(*this);
    M::Mark mark = M::MarkOpponent(*this);
    // Read once, so the strikes below share one power even if it changes meanwhile; without an
    // input controller they deal 0.
    float P = inputCtrl ? inputCtrl->power : 0.f;
    // Zero damage with a duration of 1; it is written again after the rush, so that the opponent
    // is still under it when the strikes begin.
    M::WriteHit(*this, 0, M::Aim(*this), 0, 0, 1, 0, AttackType::Normal);
    // The end point lies one unit short of the mark on the fighter's side.
    M::Rush(*this, mark.Pos() - M::Aim(*this), 0.1f);
    co_await ae::Wait(0.05f);

    // On the opponent: the rush, still running, carries the body back to its end point.
    ae::ParticleSystem* eff = extras.Effect("effHitSkill3");
    transform()->SetPosition(mark.Pos());
    M::PlayAt(eff, mark.Pos());
    co_await ae::Wait(0.1f);

    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    M::WriteHit(*this, 0, M::Aim(*this), 0, 0, 1, 0, AttackType::Normal);
    M::PlayInPlace(eff);
    M::ShakeHit();
    co_await ae::Wait(0.5f);

    for (const Strike& s : kStrikes) {
        // The aim is read anew for each strike, but the magnitude stays 0, so the strikes do not
        // knock the opponent away.
        M::WriteHit(*this, 0.2f * P, M::Aim(*this), s.hitType, 0, s.duration, 0, AttackType::Normal);
        M::PlayInPlace(eff);
        M::ShakeHit();
        Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
        co_await ae::Wait(s.wait);
    }

    bool facingRight = inputCtrl && inputCtrl->inputFlip;
    // Steps aside before the beam, up or down according to the facing; a missing input controller
    // counts as facing left.
    M::SetDown(*this, mark.Pos() + ae::Vec2{0.5f, facingRight ? kBeside : -kBeside});
    co_await ae::Wait(0.75f);

    Frame::PlaySkill2Sound(*this, 0);
    // Shows the effect 0.5 s ahead of the beam. The cast is checked because the effect exists just
    // on this hero's controller.
    if (auto* anim = dynamic_cast<Hero30_AnimV3*>(animCtrl.get())) M::PlayAt(anim->effSkill3Final.get(), BeamPoint());
    co_await ae::Wait(0.5f);
    StartSkill3();
    // The cast ends on its own time, whether or not the beam has touched the opponent.
    co_await ae::Wait(0.5f);
    M::EndSkill3(*this);
}

void Hero30_CoreV3::StartSkill3() {
    SkillV3* skill = Frame::StandardSpawn(*this, Frame::Kind::Skill3);
    // Overrides the standard placement. The point is computed again here, so the beam follows any
    // movement since the effect was shown.
    if (skill) skill->transform()->SetPosition(BeamPoint());
}

void Hero30_CoreV3::OnSkill3CollisionTarget(SkillV3* skill3) { StartCoroutine(OnSkill3CollisionTargetCoroutine(skill3)); }

ae::Routine Hero30_CoreV3::OnSkill3CollisionTargetCoroutine(SkillV3* skill3) {
    (void)skill3;
    // The series outlives this call, so the effect template is passed as the address of a member,
    // which stays valid as long as the body does; a local copy would be gone.
    return Frame::FourHitSeries(*this, Frame::Kind::Skill3,
                                {.k = 0.1f,
                                 .K = 0.6f,
                                 .m = 24,
                                 .tail = 0.5f,
                                 .open = Frame::Sound{Frame::Kind::Skill3, 0},
                                 .close = Frame::Sound{Frame::Kind::Skill2, 0},
                                 .effect = &hitSkill3V3_Final,
                                 .shakeFirst = true});
}
