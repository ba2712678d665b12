/*
 * The first touch of the target slows the shot, writes its hit and starts a coroutine that reports
 * to the author and later restores the speed. The collision flag is what keeps this to one hit per
 * flight.
 */
#include "heroes/melee/hero26/skill2_v3_hero26.h"

#include "battle/fighter/core_controller_v3.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

Skill2V3_Hero26::Skill2V3_Hero26() {
    report = Report::Skill2;
    launchKind = LaunchKind::Fly;
    ownHit = true;
}

void Skill2V3_Hero26::OnTriggerEnter2D(ae::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    // An empty target tag matches nothing, so a shot without a target passes through.
    if (targetTag.empty() || other->gameObject()->tag != targetTag || collision) return;
    // Set before the hit is written, so a further contact during the crawl returns above.
    collision = true;
    if (rd) rd->SetVelocity(director * kCrawlSpeed);
    WriteOwnHit(other->gameObject());
    StartCoroutine(OnCollisionTargetCoroutine(other->gameObject()->GetComponent<CoreControllerV3>()));
}

ae::Routine Skill2V3_Hero26::OnCollisionTargetCoroutine(CoreControllerV3* targetCtrl) {
    (void)targetCtrl;
    // An author destroyed meanwhile is not told; the object runs out its lifetime.
    Notify();
    co_await ae::Wait(kCrawlTime);
    if (rd) rd->SetVelocity(director * speed);
}
