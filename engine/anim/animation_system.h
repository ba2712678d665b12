#pragma once
// The world module that advances skeletons once a frame, in the animation phase, by the scaled
// frame time. Skeletons pose first, then after-images take their snapshots.
#include <memory>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/core/world.h"

namespace ae {

class AnimatedComponent {
public:
    virtual void AnimationTick(float dt) = 0;

protected:
    ~AnimatedComponent() = default;
};

class AnimationSystem : public WorldModule {
public:
    enum Pass { Pose = 0, AfterPose = 1 };
    explicit AnimationSystem(World& w);
    ~AnimationSystem() override;
    void Register(Behaviour* owner, AnimatedComponent* c, Pass pass);
    void Unregister(AnimatedComponent* c);
    std::size_t count() const { return entries_.size(); }

private:
    void Tick();
    struct Entry {
        Ref<Behaviour> owner;
        AnimatedComponent* c;
        Pass pass;
        bool live;
    };
    World& world_;
    int system_ = 0;
    std::vector<std::shared_ptr<Entry>> entries_;
};

// A skeleton with its animation state, built from data with a skin, a palette and a first
// animation. Shared by the world and UI forms.
class SkeletonPlayer {
public:
    bool valid() const { return skeleton != nullptr; }
    void Build(std::shared_ptr<const SkeletonData> data, const std::string& skin, const Json& palette,
               const std::string& animation, bool loop);
    void Reset();
    // Advances time, poses the skeleton and computes its bone transforms.
    void Tick(float dt);
    // Poses the skeleton at the current track times without advancing them.
    void Pose();

    // What both skeleton components offer; each does nothing (nullptr, false) without a skeleton.
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
    bool SetSkin(const std::string& name);
    void SetToSetupPose();

    std::shared_ptr<Skeleton> skeleton;
    std::shared_ptr<AnimationState> state;
    std::uint64_t version = 0;  // bumps at every pose change
};

}  // namespace ae
