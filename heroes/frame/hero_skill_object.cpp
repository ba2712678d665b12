/*
 * Gives a pooled skill object its flight and its first contact. Launch clears the contact mark,
 * sets direction and motion by launchKind and starts the lifetime; OnTriggerEnter2D later lets one
 * matching contact through and hands it to the author. The direction chosen at launch is kept in
 * director, which WriteOwnHit reuses for the knock-back, so the two ends of a cast agree. The
 * author may disappear while the object flies, so it is tested at each use.
 */
#include "heroes/frame/hero_skill_object.h"

#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "engine/core/log.h"
#include "engine/fx/particles.h"
#include "engine/fx/tweens.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

HeroSkillObject::HeroSkillObject() {
    magnitude = 0.5f;
    duration = 1;
    lifeTime = 5;
    ratio = 1;
}

// A distance within kAimEpsilon gives zero instead of a division by almost nothing; a flying
// object then gets zero velocity. A distance of (3, 4) gives (0.6, 0.8).
ae::Vec2 HeroSkillObject::Aim() const {
    const InputControllerV3* c = author ? author->inputCtrl.get() : nullptr;
    if (!c) return {0, 0};
    ae::Vec2 v = c->inputVectorDistance;
    return v.Length() <= kAimEpsilon ? ae::Vec2{0, 0} : v / v.Length();
}

ae::GameObject* HeroSkillObject::OpponentBody() const {
    const InputControllerV3* c = author ? author->inputCtrl.get() : nullptr;
    const CoreControllerV3* other = c && c->targetInputCtrl ? c->targetInputCtrl->coreCtrl.get() : nullptr;
    return other ? other->gameObject() : nullptr;
}

void HeroSkillObject::Launch() {
    // A pooled object may still have the size its last growth ended with, so the scale is reset
    // before the tween starts.
    if (launchKind == LaunchKind::Grow) transform()->localScale = {1, 1};
    collision = false;
    auto toward = [this](ae::GameObject* body) -> ae::Vec2 {
        if (!body) return {0, 0};
        ae::Vec2 v = body->transform()->position() - transform()->position();
        return v.Length() <= kAimEpsilon ? ae::Vec2{0, 0} : v / v.Length();
    };
    auto play = [this] {
        if (auto* ps = GetComponent<ae::ParticleSystem>()) ps->Play();
    };
    switch (launchKind) {
        case LaunchKind::Fly:
            director = Aim();
            if (rd) rd->SetVelocity(director * speed);
            break;
        case LaunchKind::StayParticles:
            director = Aim();
            play();
            break;
        case LaunchKind::Stay:
            director = Aim();
            break;
        // The direction is taken once, here; the velocity is not corrected if the opponent moves
        // later.
        case LaunchKind::Home2D:
            director = toward(OpponentBody());
            if (rd) rd->SetVelocity(director * speed);
            break;
        case LaunchKind::Home3D:
            target_ = OpponentBody();
            director = toward(target_.get());
            if (rd) rd->SetVelocity(director * speed);
            break;
        // director must be set before Launch, as this case only reads it.
        case LaunchKind::Preset:
            if (rd) rd->SetVelocity(director * speed);
            break;
        case LaunchKind::Particles:
            play();
            break;
        case LaunchKind::Grow:
            director = Aim();
            ae::Tweens::Current().ScaleTo(transform(), {kGrownScale, kGrownScale}, kGrowTime);
            break;
    }
    StartLifetime();
}

void HeroSkillObject::OnTriggerEnter2D(ae::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    SeeContact(other);
    // An empty targetTag matches nothing, and collision lets one contact through per launch.
    if (targetTag.empty() || other->gameObject()->tag != targetTag || collision) return;
    // With its lifetime stopped, the object waits for its author to complete it, as the two-hit
    // series does.
    if (stopLifetime) StopTracker(completeTracker);
    collision = true;
    if (stopMoving && rd) rd->SetVelocity({0, 0});
    if (ownHit) {
        if (!hitLogLine.empty()) ae::Log::Info(hitLogLine);
        WriteOwnHit(other->gameObject());
    }
    if (author)
        Notify();
    else if (destroyWhenAlone)
        ae::Destroy(gameObject());
}

void HeroSkillObject::WriteOwnHit(ae::GameObject* contacted) {
    auto* body = contacted ? contacted->GetComponent<CoreControllerV3>() : nullptr;
    InputControllerV3* c = body ? body->inputCtrl.get() : nullptr;
    if (!c || !author) return;
    // Replaces a pending hit in that slot. With ratio 1 and power 80 the damage is 80.
    c->inputHit = NewHit(ratio * author->power, director, hitType, magnitude, duration, delay, AttackType::Normal);
}

void HeroSkillObject::Notify() {
    CoreControllerV3* a = author.get();
    if (!a) return;
    if (report == Report::Skill2)
        a->OnSkill2CollisionTarget(this);
    else
        a->OnSkill3CollisionTarget(this);
}
