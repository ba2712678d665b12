/*
 * Casts hero 31's two skills through the shared skill frame and answers the touches of the objects
 * they put out. A cast begins in a LaunchSkill method, runs in the matching cast coroutine and
 * puts its object out in StartSkill. The object's touch comes back through a CollisionTarget
 * method, which starts a separate hit series. Skill 2 uses the standard spawn, while skill 3 does
 * its own so that the shot has its direction before it is launched.
 */
#include "heroes/shots/hero31/hero31_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill_v3.h"
#include "engine/core/log.h"
#include "engine/pool/pool.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/shots/hero31/skill3_v3_hero31.h"

using Frame = HeroSkillFrame;

void Hero31_CoreV3::LaunchSkill2() { Frame::LaunchSkill2(*this, actionTracker, animTracker); }

ae::Routine Hero31_CoreV3::LaunchSkill2Coroutine() { return Frame::StandardSkill2(*this, 0.4f, 0.1f); }

void Hero31_CoreV3::StartSkill2() { Frame::StandardSpawn(*this, Frame::Kind::Skill2); }

void Hero31_CoreV3::OnSkill2CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill2CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

// The burst is left to its lifetime.
ae::Routine Hero31_CoreV3::OnSkill2CollisionTargetCoroutine() {
    return Frame::FourHitSeries(*this, Frame::Kind::Skill2, {.k = 0.1f, .K = 0.6f, .m = 24.f, .tail = 0.5f});
}

void Hero31_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

// The close-up lasts the skill-2 charge time (plus 0.1 s), whatever the skill-3 one.
ae::Routine Hero31_CoreV3::LaunchSkill3Coroutine() {
    // The difference swaps one charge time for the other: with 1.0 s for skill 2 and 0.6 s for
    // skill 3 the extra is 0.4, and 0.5 is passed on. It is negative when skill 2 charges faster,
    // and 0 without an animation controller.
    float extra = animCtrl ? animCtrl->skill2BuffTime - animCtrl->skill3BuffTime : 0.f;
    return Frame::StandardSkill3(*this, {.closeUpExtra = extra + 0.1f});
}

// The standard spawn, with the shot's direction set to the aim before it is launched.
void Hero31_CoreV3::StartSkill3() {
    ae::Vec2 d = DirectionToTarget();
    // Without an anchor the shot leaves from the fighter's own position.
    ae::GameObject* anchor = animCtrl ? animCtrl->skill3Trans.get() : nullptr;
    ae::Vec2 pos = anchor ? anchor->transform()->position() : transform()->position();
    ae::GameObject* obj = SpawnFromPool(skill3Pbs, pos, SpawnRotation(d));
    if (!obj) return;
    // An aim to the left gets half a turn on top of SpawnRotation's angle; a vertical aim (x = 0)
    // does not.
    if (d.x < 0) obj->transform()->SetRotation(obj->transform()->rotation() + 180.f);
    auto* shot = obj->GetComponent<Skill3V3_Hero31>();
    // An object without the shot component could be neither aimed nor launched, so it goes
    // straight back to the pool.
    if (!shot) {
        ae::Log::Error(ae::Str(heroName, ": the skill-3 template carries no Skill3V3_Hero31"));
        ReturnToPool(obj, ae::Pools::Generation(obj));
        return;
    }
    // Author, target tag and director have to be in place before Launch, because this shot's
    // launch kind is Preset. Without an input controller the director is zero.
    shot->author = this;
    if (CoreControllerV3* other = Frame::OpponentBody(*this)) shot->targetTag = other->gameObject()->tag;
    shot->director = inputCtrl ? inputCtrl->inputNormalizedVector : ae::Vec2{0, 0};
    shot->Launch();
    AddActiveSkill(shot);
}

void Hero31_CoreV3::OnSkill3CollisionTarget(SkillV3* skill3) { StartCoroutine(OnSkill3CollisionTargetCoroutine(skill3)); }

// The two-hit series with the skill-2 effect and sound after the finisher.
ae::Routine Hero31_CoreV3::OnSkill3CollisionTargetCoroutine(SkillV3* skill3) {
    // Counted from the touch, the light hits fall at 0 and 0.1 s, the finisher at 0.3 s and its
    // sound at 0.4 s. The shot is completed at 0.1 s, well before the series ends at 0.8 s.
    Frame::Reporter object(skill3);
    Frame::PlayHitSound(*this, Frame::Kind::Skill3, 0);
    Frame::HeldEffect a{Frame::EffectAtOpponent(*this, Frame::Kind::Skill3)};
    Frame::LightHit(*this, 0.45f, 0);
    co_await ae::Wait(0.1f);
    object.Complete(*this);
    Frame::LightHit(*this, 0.45f, 1);
    co_await ae::Wait(0.2f);
    // The skill-3 effect goes back before the skill-2 one is put on the opponent, so the two do
    // not overlap.
    Frame::ReturnEffect(a.effect);
    Frame::HeldEffect b{Frame::EffectAtOpponent(*this, Frame::Kind::Skill2)};
    Frame::Finisher(*this, 1.f, 17.f, 0.2f);
    co_await ae::Wait(0.1f);
    Frame::PlayHitSound(*this, Frame::Kind::Skill2, 0);
    co_await ae::Wait(0.4f);
}
