#pragma once
// A skill object: a pooled scene object with a rigid body and a collider that moves or grows,
// notices contact by object tag and reports back to the body that launched it.
#include <string>

#include "engine/core/world.h"

class CoreControllerV3;
namespace ae {
class Rigidbody2D;
}

class SkillV3 : public ae::Cloneable<SkillV3> {
public:
    SkillV3();

    void Awake() override;  // finds the rigid body

    // ---- virtual operations
    virtual void Launch();
    virtual void Launch(ae::Transform* targetTrans);
    virtual void ForceCompleteSkill();
    virtual ae::Routine CompleteLifetimeSkillCoroutine();
    virtual void Pause();
    virtual void Play();
    virtual void Silent();

    float skillRatio() const { return ratio; }
    // It has met its target since its last launch.
    bool collided() const { return collision; }
    // Stops the lifetime routine; returns the object to the pool at once when its author still
    // exists (the author's list is left alone), else destroys it.
    void ForceCompleteSkillNow();
    void StopTracker(ae::RoutineHandle& handle);
    // Its lifetime still runs: it will end by itself, also without its author.
    bool lifetimeRunning() const { return completeTracker.running(); }

    ae::Ref<CoreControllerV3> author;
    int level = 0;
    float lifeTime = 0;
    ae::Vec2 director{0, 0};
    float duration = 0;
    float delay = 0;
    float magnitude = 0;
    std::string targetTag;
    std::string targetSkillTag;

    // Template values that a hero asset sets.
    float templateSpeed() const { return speed; }
    void SetTemplateValues(float speed, float lifeTime, float ratio, float magnitude, float duration, float delay,
                           int hitType);

protected:
    // The pool's generation of this object when it was last spawned.
    std::uint32_t spawnGeneration() const;
    // Starts the (virtual) lifetime routine into completeTracker.
    void StartLifetime();

    bool collision = false;
    float ratio = 0;
    float speed = 0;
    ae::Ref<ae::Rigidbody2D> rd;
    ae::RoutineHandle tracker;
    int hitType = 0;
    ae::RoutineHandle completeTracker;
};
