/*
 * Flies a shot in a straight line at where the opponent stood at launch, and hands the first touch
 * of the target tag to its author.
 */
#include "heroes/skill3_v3_hero14.h"

#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

Skill3V3_Hero14::Skill3V3_Hero14() {
    magnitude = 0.5f;
    duration = 1;
    lifeTime = 5;
    ratio = 1;
}

void Skill3V3_Hero14::Launch() {
    // Cleared so that an object launched again can collide again.
    collision = false;
    const InputControllerV3* c = author ? author->inputCtrl.get() : nullptr;
    const CoreControllerV3* target = c && c->targetInputCtrl ? c->targetInputCtrl->coreCtrl.get() : nullptr;
    // With no author, controller or opponent the director is zero and the shot stands still.
    director = target ? (target->transform()->position() - transform()->position()).Normalized() : ae::Vec2{0, 0};
    if (rd) rd->SetVelocity(director * speed);
    StartLifetime();
}

void Skill3V3_Hero14::OnTriggerEnter2D(ae::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    // An empty target tag matches nothing, and the flag lets just one touch through.
    if (targetTag.empty() || other->gameObject()->tag != targetTag || collision) return;
    StopTracker(completeTracker);
    collision = true;
    if (rd) rd->SetVelocity({0, 0});
    if (CoreControllerV3* a = author.get())
        a->OnSkill3CollisionTarget(this);
    else
        ae::Destroy(gameObject());
}
