/*
 * Supplies the timed animation and effect sequences that play while a hero charges and launches a
 * skill. Small selectors turn a Kind into the matching animation name, time, effect or anchor, so
 * one routine can serve both skills. The routines split the buff time around a lead, so that the
 * launch animation still starts when the buff time is over. Missing effects are skipped at play
 * time, and the lookup helpers log those a class cannot do without.
 */
#include "heroes/frame/hero_anim_routines.h"

#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "engine/core/log.h"
#include "engine/fx/particles.h"

const std::string& HeroAnimRoutines::Buff(const AnimControllerV3& a, Kind kind) {
    return kind == Kind::Skill2 ? a.skill2Buff : a.skill3Buff;
}
const std::string& HeroAnimRoutines::Launch(const AnimControllerV3& a, Kind kind) {
    return kind == Kind::Skill2 ? a.skill2Launch : a.skill3Launch;
}
float HeroAnimRoutines::BuffTime(const AnimControllerV3& a, Kind kind) {
    return kind == Kind::Skill2 ? a.skill2BuffTime : a.skill3BuffTime;
}
ae::ParticleSystem* HeroAnimRoutines::ChargeEffect(const AnimControllerV3& a, Kind kind) {
    return kind == Kind::Skill2 ? a.effSkill2.get() : a.effSkill3.get();
}
ae::GameObject* HeroAnimRoutines::Anchor(const AnimControllerV3& a, Kind kind) {
    return kind == Kind::Skill2 ? a.skill2Trans.get() : a.skill3Trans.get();
}

// Without an anchor the effect still plays, at whatever position it already has.
void HeroAnimRoutines::PlayAt(ae::ParticleSystem* effect, const ae::GameObject* where) {
    if (!effect) return;
    if (where) effect->SetPosition(where->transform()->position());
    effect->Play();
}

void HeroAnimRoutines::PlayInPlace(ae::ParticleSystem* effect) {
    if (effect) effect->Play();
}

const ae::GameObject* HeroAnimRoutines::BodyOf(const AnimControllerV3& a) {
    return a.coreCtrl ? a.coreCtrl->gameObject() : nullptr;
}

ae::Routine HeroAnimRoutines::LeadFirst(AnimControllerV3& a, Kind kind, float lead, ae::ParticleSystem* atLaunch) {
    a.PlayAnimation(Buff(a, kind), true);
    co_await ae::Wait(lead);
    PlayAt(ChargeEffect(a, kind), Anchor(a, kind));
    // The two waits add up to the buff time: with 1 s and a lead of 0.3, the effect plays at 0.3 s
    // and the launch at 1 s. This holds only while lead does not exceed the buff time.
    co_await ae::Wait(BuffTime(a, kind) - lead);
    a.PlayAnimation(Launch(a, kind), false);
    PlayInPlace(atLaunch);
}

// With a buff time of 1 s, a lead of 0.2 and a delay of 0.1, the hidden effect plays at 0.8 s, the
// launch at 1 s and the charge effect at 1.1 s.
ae::Routine HeroAnimRoutines::LateEffect(AnimControllerV3& a, ae::ParticleSystem* hidden, float lead, float delay,
                                         bool placeByFacing) {
    a.PlayAnimation(a.skill3Buff, true);
    co_await ae::Wait(a.skill3BuffTime - lead);
    if (hidden && placeByFacing) {
        const InputControllerV3* c = a.coreCtrl ? a.coreCtrl->inputCtrl.get() : nullptr;
        // A body without an input controller counts as facing right, which puts the effect at x =
        // -2; facing left puts it at +2.
        bool facesRight = !c || c->inputFlip;
        hidden->transform()->localPosition = {facesRight ? -kFacingX : kFacingX, kFacingY};
    }
    PlayInPlace(hidden);
    co_await ae::Wait(lead);
    a.PlayAnimation(a.skill3Launch, false);
    co_await ae::Wait(delay);
    PlayAt(a.effSkill3.get(), a.skill3Trans.get());
}

namespace {

// The fighter's name for a log line: the controller sits on the rig under the hero's root.
std::string HeroOf(const AnimControllerV3& a) {
    const ae::Transform* p = a.transform()->parent();
    return p ? p->gameObject()->name : a.gameObject()->name;
}

}  // namespace

ae::ParticleSystem* HeroAnimRoutines::OptionalEffect(const AnimControllerV3& a, const std::string& name) {
    return a.extras.Effect(name);
}

// Logging does not replace the missing effect: the caller still receives null and must pass it
// only to steps that test for it.
ae::ParticleSystem* HeroAnimRoutines::RequireEffect(const AnimControllerV3& a, const char* cls, const std::string& name) {
    ae::ParticleSystem* e = a.extras.Effect(name);
    if (!e) ae::Log::Error(ae::Str(cls, " on ", HeroOf(a), ": the asset gives no ", name));
    return e;
}

void HeroAnimRoutines::Require(const AnimControllerV3& a, const char* cls, const ae::ParticleSystem* effect,
                               const char* name) {
    if (!effect) ae::Log::Error(ae::Str(cls, " on ", HeroOf(a), ": the asset gives no ", name));
}
