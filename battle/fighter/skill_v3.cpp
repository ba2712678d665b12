/*
 * Holds what the skill objects share: the tunable values, the lifetime timer and the ways to
 * finish. Launch is empty here; a derived skill starts its motion there and calls StartLifetime.
 * Normal endings go to the author, and a skill whose author is gone destroys itself.
 */
#include "battle/fighter/skill_v3.h"

#include "battle/fighter/core_controller_v3.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/pool/pool.h"

SkillV3::SkillV3() {
    magnitude = 0.5f;
    duration = 1;
    lifeTime = 5;
    ratio = 1;
}

void SkillV3::Awake() { rd = GetComponent<ae::Rigidbody2D>(); }

void SkillV3::SetTemplateValues(float speed_, float lifeTime_, float ratio_, float magnitude_, float duration_,
                                float delay_, int hitType_) {
    speed = speed_;
    lifeTime = lifeTime_;
    ratio = ratio_;
    magnitude = magnitude_;
    duration = duration_;
    delay = delay_;
    hitType = hitType_;
}

void SkillV3::Launch() {}
void SkillV3::Launch(ae::Transform*) {}

// The routine is virtual, so a derived skill's own ending runs from here; the handle is kept for
// StopTracker.
void SkillV3::StartLifetime() { completeTracker = StartCoroutine(CompleteLifetimeSkillCoroutine()); }

void SkillV3::ForceCompleteSkill() {
    // Stopped first, so the timer cannot complete the skill again later.
    StopTracker(completeTracker);
    if (author)
        author->CompleteSkill(this);
    else
        ae::Destroy(gameObject());
}

ae::Routine SkillV3::CompleteLifetimeSkillCoroutine() {
    co_await ae::Wait(lifeTime);
    collision = false;
    if (author)
        author->CompleteSkill(this);
    else
        ae::Destroy(gameObject());
}

void SkillV3::Pause() {}
void SkillV3::Play() {}
void SkillV3::Silent() { ae::Log::Info("Silent skill"); }

void SkillV3::ForceCompleteSkillNow() {
    StopTracker(completeTracker);
    if (!author) {
        ae::Destroy(gameObject());
        return;
    }
    // Goes straight to the pool without telling the author; an object the pool does not take back
    // is just switched off.
    if (!ae::Pools::Despawn(gameObject())) gameObject()->SetActive(false);
}

void SkillV3::StopTracker(ae::RoutineHandle& handle) {
    // A handle that is not running is left alone, so this may be called repeatedly.
    if (handle.running()) StopCoroutine(handle);
}

std::uint32_t SkillV3::spawnGeneration() const { return ae::Pools::Generation(gameObject()); }
