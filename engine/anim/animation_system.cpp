/*
 * Ticks registered components from one system in the world's animation phase, and holds the build,
 * advance and pose steps of a skeleton player. Each tick walks a copy of the entry list twice,
 * once per pass, and calls the components whose owner is active. A player advances its animation
 * state, applies it to the skeleton, then computes bone transforms; the version counter tells
 * callers that cached shapes are stale.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

namespace ae {

AnimationSystem::AnimationSystem(World& w) : world_(w) {
    system_ = world_.AddSystem(Phase::Animation, 0, [this] { Tick(); });
}

AnimationSystem::~AnimationSystem() { world_.RemoveSystem(system_); }

void AnimationSystem::Register(Behaviour* owner, AnimatedComponent* c, Pass pass) {
    // Registering a component twice keeps the first entry, with the owner and pass given then.
    for (auto& e : entries_)
        if (e->c == c) return;
    entries_.push_back(std::make_shared<Entry>(Entry{owner, c, pass, true}));
}

void AnimationSystem::Unregister(AnimatedComponent* c) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [c](auto& e) { return e->c == c; });
    if (it == entries_.end()) return;
    (*it)->live = false;
    entries_.erase(it);
}

void AnimationSystem::Tick() {
    if (entries_.empty()) return;
    float dt = world_.time.deltaTime;
    auto snapshot = entries_;  // a notice may enable, disable or destroy components
    // The whole Pose pass ends before AfterPose begins, so the second pass sees finished poses
    // whatever the registration order.
    for (int pass : {Pose, AfterPose})
        for (auto& e : snapshot) {
            if (!e->live || e->pass != pass) continue;
            Behaviour* b = e->owner.get();
            if (!b || !b->isActiveAndEnabled()) continue;
            e->c->AnimationTick(dt);
        }
}

// ---- player

void SkeletonPlayer::Build(std::shared_ptr<const SkeletonData> data, const std::string& skin, const Json& palette,
                           const std::string& animation, bool loop) {
    // Clearing first means null data leaves an empty player rather than the old skeleton.
    Reset();
    if (!data) return;
    skeleton = std::make_shared<Skeleton>(data);
    state = std::make_shared<AnimationState>(data);
    if (!skin.empty()) skeleton->SetSkin(skin);
    skeleton->SetPalette(palette);
    if (!animation.empty()) state->SetAnimation(0, animation, loop);
    // Gives the skeleton its first pose now, without waiting for a tick.
    Pose();
}

void SkeletonPlayer::Reset() {
    skeleton.reset();
    state.reset();
    ++version;
}

void SkeletonPlayer::Tick(float dt) {
    if (!skeleton) return;
    // The local handle keeps the state alive through its own Update. Pose then reads the members
    // again, so it poses a rebuilt skeleton or returns if the player was cleared.
    auto keep = state;  // a notice handler may rebuild or clear the player
    keep->Update(dt);
    Pose();
}

void SkeletonPlayer::Pose() {
    if (!skeleton) return;
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    ++version;
}

TrackEntryPtr SkeletonPlayer::SetAnimation(int track, const std::string& name, bool loop) {
    return valid() ? state->SetAnimation(track, name, loop) : nullptr;
}

TrackEntryPtr SkeletonPlayer::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    return valid() ? state->AddAnimation(track, name, loop, delay) : nullptr;
}

bool SkeletonPlayer::SetSkin(const std::string& name) {
    if (!valid()) return false;
    bool ok = skeleton->SetSkin(name);
    // The bones have not moved, so no new pose is needed, but the shapes have changed.
    if (ok) ++version;
    return ok;
}

void SkeletonPlayer::SetToSetupPose() {
    if (!valid()) return;
    skeleton->SetToSetupPose();
    skeleton->UpdateWorldTransform();
    ++version;
}

}  // namespace ae
