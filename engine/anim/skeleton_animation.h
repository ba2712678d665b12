#pragma once
// A skeleton in the world: a drawable component that poses its skeleton in the animation phase
// and draws its shapes through the camera. The rig faces +x; flipX mirrors it.
#include <deque>
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/render/render_registry.h"

namespace ae {

class SkeletonAnimation : public Cloneable<SkeletonAnimation, Drawable>, public AnimatedComponent {
public:
    SkeletonAnimation() = default;
    // A copy takes the settings and builds a skeleton of its own.
    SkeletonAnimation(const SkeletonAnimation& o);
    ~SkeletonAnimation() override = default;

    // Settings read when the skeleton is built (in Awake, or by Initialize).
    std::string skeletonDataName;  // assets path, e.g. "skeletons/fighter"
    std::string initialSkinName;   // empty: the data's default skin
    std::string animationName;     // played on track 0 when built; empty: none
    bool loop = true;
    Json palette;                  // colour overrides, {"top": "#3050ff"}

    bool flipX = false;
    float timeScale = 1;  // the component's animation speed; 0 freezes it
    Color color = Color::White();
    // Drawing only: a pose whose opaque shapes reach below this world height is drawn lifted by
    // the difference; the object and its bones stay where they are. -inf: never lifted.
    float drawFloor = -std::numeric_limits<float>::infinity();

    // Builds the skeleton from skeletonDataName (again when overwrite). False, logged, when the
    // data does not load; the component then draws nothing.
    bool Initialize(bool overwrite = false);
    // Replaces the data and rebuilds.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return player_.valid(); }

    Skeleton* skeleton() const { return player_.skeleton.get(); }
    AnimationState* state() const { return player_.state.get(); }
    // Shortcuts to the state; nullptr when not built or the name is unknown.
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
    bool SetSkin(const std::string& name);
    void SetToSetupPose();

    // Skeleton space to world: the object's placement, mirrored when flipX.
    Affine SkeletonToWorld() const;
    Vec2 BoneWorldPosition(const std::string& bone) const;
    // The posed shapes in world space, back to front.
    const DrawList& WorldShapes();
    // How far WorldShapes lifted the current pose to keep it on drawFloor (0: not at all).
    float drawLift() { WorldShapes(); return lift_; }

    // After-image snapshots: the current shapes kept in place, tinted, fading over lifetime.
    void AddGhost(Color tint, float lifetime, float tintStrength, std::size_t maxGhosts);
    std::size_t ghostCount() const { return ghosts_.size(); }
    void ClearGhosts() { ghosts_.clear(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(Renderer& r, const CameraView& view) override;
    void AnimationTick(float dt) override;

private:
    void LiftOntoFloor();

    SkeletonPlayer player_;
    std::string failedName_;  // a name that did not load is not retried every frame
    DrawList world_;
    Affine worldXf_;
    std::uint64_t worldVersion_ = ~0ull;
    float worldFloor_ = 0;
    float lift_ = 0;
    struct Ghost {
        DrawList shapes;
        float alpha;
        float age;
        float life;
    };
    std::deque<Ghost> ghosts_;
};

}  // namespace ae
