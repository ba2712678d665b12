/*
 * Sends a projectile along a direction fixed at launch and settles its first accepted contact.
 * That contact stops both the flight and the lifetime, then goes to the author through one of two
 * hooks, depending on what was struck.
 */
#include "battle/fighter/skill1_v3.h"

#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

Skill1V3::Skill1V3() {
    magnitude = 0.5f;
    duration = 1;
    lifeTime = 5;
    ratio = 1;
}

void Skill1V3::Launch() {
    collision = false;
    // Read once per launch, so later moves of the opponent do not bend the path.
    ae::Vec2 v = author && author->inputCtrl ? author->inputCtrl->inputVectorDistance : ae::Vec2{0, 0};
    director = v.Normalized();
    if (rd) rd->SetVelocity(director * speed);
    StartLifetime();
}

void Skill1V3::OnTriggerEnter2D(ae::Collider2D* other) {
    // The collision flag drops further contacts until Launch clears it.
    if (collision || !other || !other->gameObject()) return;
    ae::GameObject* o = other->gameObject();
    bool onTarget = !targetTag.empty() && o->tag == targetTag;
    bool onSkill = !onTarget && !targetSkillTag.empty() && o->tag == targetSkillTag;
    if (!onTarget && !onSkill) return;
    // Otherwise the lifetime could run out and complete the skill a second time.
    StopTracker(completeTracker);
    collision = true;
    if (rd) rd->SetVelocity({0, 0});
    // The author may be gone (the fighter was rebuilt while this was out): look before reading it.
    CoreControllerV3* a = author.get();
    if (!a) {
        ae::Destroy(gameObject());
        return;
    }
    if (onTarget) {
        auto* body = o->GetComponentInParent<CoreControllerV3>();
        // The hit is written before the author's hook runs; a target without a controller gets no
        // hit, yet the hook is still called.
        if (InputControllerV3* ctrl = body ? body->inputCtrl.get() : nullptr)
            ctrl->inputHit = NewHit(ratio * a->power, director, hitType, magnitude, duration, 0, AttackType::Normal);
        a->OnSkill1CollisionTarget(this);
    } else {
        a->OnSkill1CollisionSkill(this);
    }
}
