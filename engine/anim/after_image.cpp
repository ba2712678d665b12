/*
 * Counts down in the skeleton's own animation time and asks it for a ghost at zero; registering as
 * AfterPose makes a snapshot show the current pose.
 */
#include "engine/anim/after_image.h"

#include "engine/anim/skeleton_animation.h"

namespace ae {

void AfterImage::OnEnable() {
    timer_ = 0;  // the first snapshot comes with the next pose
    World::Current().Module<AnimationSystem>().Register(this, this, AnimationSystem::AfterPose);
}

void AfterImage::OnDisable() {
    if (auto* s = World::Current().FindModule<AnimationSystem>()) s->Unregister(this);
}

void AfterImage::AnimationTick(float dt) {
    auto* anim = GetComponent<SkeletonAnimation>();
    if (!anim || !anim->valid() || !anim->isActiveAndEnabled()) return;
    timer_ -= dt * (anim->timeScale > 0 ? anim->timeScale : 0);
    if (timer_ > 0) return;
    anim->AddGhost(tint, lifetime, tintStrength, maxSnapshots > 0 ? static_cast<std::size_t>(maxSnapshots) : 0);
    timer_ += interval;
    // A step longer than the interval gives one ghost, not a burst: with 0.045, a timer at -0.1
    // reaches -0.055 and restarts at 0.045.
    if (timer_ <= 0) timer_ = interval;
}

}  // namespace ae
