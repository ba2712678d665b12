/*
 * Holds the steps hero bodies share: starting a cast, running it on a timetable, spawning its
 * object, dealing series hits and putting the object away. LaunchSkill2 and LaunchSkill3 start the
 * animation routine and the body's own action routine side by side, and the body's routine may
 * simply be one of the standard ones here. Those call back into the body for the spawn, and a
 * contact later starts a hit series. State passes between the fighters through fields of their
 * input controllers, and absent controllers, sounds or scene objects are skipped so that a cast
 * still runs through.
 */
#include "heroes/frame/hero_skill_frame.h"

#include <algorithm>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/hero_sound_ctrl.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill_v3.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "engine/fx/particles.h"
#include "engine/pool/pool.h"

// ---- neighbours

InputControllerV3* HeroSkillFrame::Opponent(const CoreControllerV3& body) {
    // Null when the body has no input controller or that controller has no target, so callers test
    // the result each time.
    return body.inputCtrl ? body.inputCtrl->targetInputCtrl.get() : nullptr;
}

CoreControllerV3* HeroSkillFrame::OpponentBody(const CoreControllerV3& body) {
    InputControllerV3* o = Opponent(body);
    return o ? o->coreCtrl.get() : nullptr;
}

// ---- the skill entry

void HeroSkillFrame::LaunchSkill2(CoreControllerV3& body, ae::RoutineHandle& actionTracker,
                                  ae::RoutineHandle& animTracker, Flag flag) {
    // Both routines of an earlier cast are stopped before their handles are overwritten; otherwise
    // they would run on with nothing left to stop them by.
    body.StopTracker(actionTracker);
    body.StopTracker(animTracker);
    if (body.animCtrl) animTracker = body.StartCoroutine(body.animCtrl->LaunchSkill2Coroutine());
    actionTracker = body.StartCoroutine(body.LaunchSkill2Coroutine());
    // With any flag but Set, the skill state is left untouched.
    if (body.inputCtrl && flag == Flag::Set) body.inputCtrl->inputSkill2State = Skill2State::BUFF;
}

void HeroSkillFrame::LaunchSkill3(CoreControllerV3& body, ae::RoutineHandle& actionTracker,
                                  ae::RoutineHandle& animTracker, Flag flag) {
    body.StopTracker(actionTracker);
    body.StopTracker(animTracker);
    if (body.animCtrl) animTracker = body.StartCoroutine(body.animCtrl->LaunchSkill3Coroutine());
    actionTracker = body.StartCoroutine(body.LaunchSkill3Coroutine());
    if (body.inputCtrl && flag == Flag::Set) body.inputCtrl->inputSkill3 = true;
}

// ---- standard routines

ae::Routine HeroSkillFrame::StandardSkill2(CoreControllerV3& body, float launchLead, float endLead) {
    // With a buff time of 0.5, launchLead 0.2, a launch time of 0.6 and endLead 0.1, LAUNCH begins
    // at 0.5 s, the object is spawned at 0.7 s and the cast ends at 1.2 s. The end comes by the
    // clock, whatever the spawned object is doing.
    if (InputControllerV3* o = Opponent(body)) o->inputTargetSkill2 = true;
    PlaySkill2Sound(body, 0);
    co_await ae::Wait(body.animCtrl ? body.animCtrl->skill2BuffTime : 0.f);
    if (body.inputCtrl) body.inputCtrl->inputSkill2State = Skill2State::LAUNCH;
    co_await ae::Wait(launchLead);
    if (InputControllerV3* o = Opponent(body)) o->inputTargetSkill2 = false;
    body.StartSkill2();
    co_await ae::Wait((body.animCtrl ? body.animCtrl->skill2LaunchTime : 0.f) - endLead);
    if (InputControllerV3* c = body.inputCtrl.get()) {
        c->EndSkill2();
        c->inputSkill2State = Skill2State::NONE;
    }
}

// The first part is a close-up: the opponent is hidden and the scene focuses on the caster. After
// the buff time plus closeUpExtra both are undone, and only then, after afterCloseUp, is the skill
// object launched.
ae::Routine HeroSkillFrame::StandardSkill3(CoreControllerV3& body, Skill3Shape shape) {
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeSkillLaunch();
    if (InputControllerV3* o = Opponent(body)) {
        o->inputTargetSkill3 = true;
        o->HideAnim();
    }
    if (GPV3::Instance) GPV3::Instance->FocusMe(body.transform());
    if (shape.openWithSkill2Sound)
        PlaySkill2Sound(body, 0);
    else
        PlaySkill3Sound(body, 0);
    co_await ae::Wait((body.animCtrl ? body.animCtrl->skill3BuffTime : 0.f) + shape.closeUpExtra);

    if (InputControllerV3* o = Opponent(body)) o->ShowAnim();
    if (GPV3::Instance) GPV3::Instance->EndFocusMe(body.transform());
    // The opponent's warning flag is lowered in one of two places: here, as the close-up ends, or
    // after the cast has closed when holdThreatToEnd is set.
    if (InputControllerV3* o = Opponent(body); o && !shape.holdThreatToEnd) o->inputTargetSkill3 = false;
    co_await ae::Wait(shape.afterCloseUp);

    body.StartSkill3();
    // Counted from the spawn: a launch time of 0.8 with endLead 0.3 waits 0.5 s, and a tail, if
    // given, is added to that.
    co_await ae::Wait((body.animCtrl ? body.animCtrl->skill3LaunchTime : 0.f) - shape.endLead);
    if (shape.tail) co_await ae::Wait(*shape.tail);

    if (InputControllerV3* c = body.inputCtrl.get()) {
        c->EndSkill3();
        c->inputSkill3 = false;
    }
    if (InputControllerV3* o = Opponent(body); o && shape.holdThreatToEnd) o->inputTargetSkill3 = false;
}

// ---- the standard spawn

SkillV3* HeroSkillFrame::StandardSpawn(CoreControllerV3& body, Kind kind, ae::GameObject* anchor) {
    // A given anchor wins; without one the skill's own anchor is used, and it may still be null if
    // the body has no animation controller.
    if (!anchor && body.animCtrl)
        anchor = kind == Kind::Skill2 ? body.animCtrl->skill2Trans.get() : body.animCtrl->skill3Trans.get();
    return body.SpawnSkill(kind == Kind::Skill2 ? body.skill2Pbs : body.skill3Pbs, anchor);
}

// ---- series actions

void HeroSkillFrame::Hit(CoreControllerV3& body, float k, int hitType, float magnitude, float duration, float delay,
                         AttackType attackType) {
    InputControllerV3* c = body.inputCtrl.get();
    InputControllerV3* o = Opponent(body);
    // Both fighters are needed: the attacker gives power and direction, the opponent receives the
    // hit. With k = 0.35 and power 100 the hit carries 35.
    if (!c || !o) return;
    o->inputHit = NewHit(k * c->power, c->inputNormalizedVector, hitType, magnitude, duration, delay, attackType);
}

// Takes the opponent's position at the moment of the call. Without an opponent body the returned
// Effect is empty, so callers test it before using its object.
HeroSkillFrame::Effect HeroSkillFrame::EffectAtOpponent(CoreControllerV3& body, const CoreControllerV3::Template& templ) {
    CoreControllerV3* other = OpponentBody(body);
    if (!other) return {};
    return EffectAt(templ, other->transform()->position());
}

HeroSkillFrame::Effect HeroSkillFrame::EffectAtOpponent(CoreControllerV3& body, Kind kind) {
    return EffectAtOpponent(body, kind == Kind::Skill2 ? body.effHitSkill2 : body.effHitSkill3);
}

void HeroSkillFrame::PlaySkill2Sound(CoreControllerV3& body, int id) {
    if (body.soundCtrl) body.soundCtrl->PlaySkill2Sound(id);
}

void HeroSkillFrame::StopSkill2Sound(CoreControllerV3& body, int id) {
    if (body.soundCtrl) body.soundCtrl->StopSkill2Sound(id);
}

void HeroSkillFrame::PlaySkill3Sound(CoreControllerV3& body, int id) {
    if (body.soundCtrl) body.soundCtrl->PlaySkill3Sound(id);
}

void HeroSkillFrame::PlayHitSound(CoreControllerV3& body, Kind kind, int id) {
    if (!body.soundCtrl) return;
    if (kind == Kind::Skill2)
        body.soundCtrl->PlayHitSkill2Sound(id);
    else
        body.soundCtrl->PlayHitSkill3Sound(id);
}

// Attack and combo sounds come from the scene's shared controller, unlike skill sounds, which
// belong to the body's own.
void HeroSkillFrame::PlayAttackSound(int id) {
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayAttackSound(id);
}

void HeroSkillFrame::PlayComboSound(int id) {
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayComboSound(id);
}

void HeroSkillFrame::ShakeSkillHit() {
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeSkillHit();
}

void HeroSkillFrame::ShakeSkillLaunch(const std::string& preset) {
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeSkillLaunch(preset);
}

// Remembers which use of a pooled object this is. It has to be built before the first wait of a
// routine, while the skill is still the one that made the contact.
HeroSkillFrame::Reporter::Reporter(SkillV3* skill)
    : object(skill), generation(skill ? ae::Pools::Generation(skill->gameObject()) : 0) {}

// If the generation was 7 at the contact and is 8 now, nothing is done. Otherwise the body's
// virtual CompleteSkill runs, so a hero's own override applies.
void HeroSkillFrame::Reporter::Complete(CoreControllerV3& body) const {
    // Not when it went back and was handed out again meanwhile: then it is another cast's.
    if (object && ae::Pools::Generation(object->gameObject()) == generation) body.CompleteSkill(object.get());
}

// ---- series

ae::Routine HeroSkillFrame::TwoHitSeries(CoreControllerV3& body, SkillV3* skill, Kind kind, TwoHit v) {
    // The light hits fall at 0 and 0.1 s. With waitBeforeComplete at 0.1, the finisher is called
    // at 0.4 s and the series ends at 0.9 s.
    Reporter object(skill);
    PlayHitSound(body, kind, 0);
    HeldEffect a{EffectAtOpponent(body, kind)};
    LightHit(body, v.k, 0);
    co_await ae::Wait(0.1f);
    if (v.completeFirst) object.Complete(body);
    LightHit(body, v.k, 1);
    // This wait applies even when the object was completed first, so it shifts the finisher in
    // both cases.
    if (v.waitBeforeComplete > 0) co_await ae::Wait(v.waitBeforeComplete);
    if (!v.completeFirst) object.Complete(body);
    co_await ae::Wait(0.2f);
    // The first effect goes back before the second is requested, so the two do not overlap.
    ReturnEffect(a.effect);
    HeldEffect b{EffectAtOpponent(body, kind)};
    Finisher(body, v.K, v.m, v.delay);
    co_await ae::Wait(0.1f);
    PlayHitSound(body, kind, 0);
    co_await ae::Wait(0.4f);
}

// Light hits fall at 0, 0.1, 0.2 and 0.4 s, the finisher at 0.7 s and the closing sound at 0.8 s,
// followed by the tail. No skill object is passed in, so completing one is left to the caller.
ae::Routine HeroSkillFrame::FourHitSeries(CoreControllerV3& body, Kind kind, FourHit v, std::optional<Kind> sounds) {
    // Sounds may be borrowed from the other skill, and v.open or v.close overrides even that
    // choice.
    Kind s = sounds.value_or(kind);
    if (v.shakeFirst) ShakeSkillHit();
    Play(body, v.open.value_or(Sound{s, 0}));
    HeldEffect e{v.effect ? EffectAtOpponent(body, *v.effect) : EffectAtOpponent(body, kind)};
    LightHit(body, v.k, 0);
    co_await ae::Wait(0.1f);
    LightHit(body, v.k, 1);
    co_await ae::Wait(0.1f);
    LightHit(body, v.k, 2);
    co_await ae::Wait(0.2f);
    LightHit(body, v.k, 3);
    co_await ae::Wait(0.3f);
    Finisher(body, v.K, v.m, 0);
    co_await ae::Wait(0.1f);
    Play(body, v.close.value_or(Sound{s, 1}));
    co_await ae::Wait(v.tail);
}

// ---- completion

void HeroSkillFrame::CompleteNow(std::vector<ae::Ref<SkillV3>>& activeSkills, SkillV3* skill) {
    // The reference leaves the list before the object is pooled, so the list never points at
    // something already handed back. An object that is not in the list is still put away.
    if (!skill) return;
    auto it = std::find_if(activeSkills.begin(), activeSkills.end(),
                           [skill](const ae::Ref<SkillV3>& r) { return r.get() == skill; });
    if (it != activeSkills.end()) activeSkills.erase(it);
    ae::GameObject* go = skill->gameObject();
    // The pool is checked first, so Despawn is not called without one. If the object was not
    // returned, deactivating it takes it out of play instead.
    bool returned = ae::Pools::Exists(CoreControllerV3::kSkillPool) && ae::Pools::Despawn(go, ae::Pools::Generation(go));
    if (!returned) go->SetActive(false);
}
