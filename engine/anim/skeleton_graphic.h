#pragma once
// A skeleton drawn in screen space (virtual pixels), fitted into a rectangle: previews and the
// animated panels of the interface. Under a UI canvas it is a graphic of its node, drawn by the
// canvas into the node's rectangle; elsewhere it draws itself as an overlay into `rect`.
#include <memory>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/render/render_registry.h"
#include "engine/ui/ui_graphic.h"

namespace ae {

class SkeletonGraphic : public Cloneable<SkeletonGraphic, UIGraphic>, public Overlay, public AnimatedComponent {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& o);
    ~SkeletonGraphic() override = default;

    // Settings read when the graphic is built.
    std::string skeletonDataName;
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = true;
    Json palette;

    Rect rect{0, 0, 256, 256};  // virtual pixels, when not under a canvas
    float fill = 0.9f;          // share of the rectangle the setup pose fills
    float depth = 100;          // overlay depth, when not under a canvas
    bool drawAsOverlay = true;  // when not under a canvas; false: only DrawInto draws it
    bool flipX = false;
    float timeScale = 1;
    // (color, from UIGraphic, tints every shape)

    bool Initialize(bool overwrite = false);
    // Replaces the skeleton data and rebuilds the graphic from it (skin, palette and starting
    // animation from the settings). A path that does not load is logged and leaves the graphic
    // empty.
    bool SetSkeletonData(const std::string& path);
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return player_.valid(); }

    Skeleton* skeleton() const { return player_.skeleton.get(); }
    AnimationState* state() const { return player_.state.get(); }
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
    bool SetSkin(const std::string& name);
    void SetToSetupPose();
    void SetSlotsToSetupPose();

    // Skeleton space to virtual pixels for a rectangle.
    Affine SkeletonToScreen(const Rect& r) const;
    void DrawInto(Renderer& r, const Rect& target, float alpha = 1);
    // True when a UI canvas above it draws it.
    bool InCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimationTick(float dt) override;

    void DrawGraphic(Renderer& r, const UIDrawArgs& args) override { DrawInto(r, args.rect, args.alpha); }
    float OverlayDepth() const override { return depth; }
    bool OverlayActive() const override { return isActiveAndEnabled() && drawAsOverlay && !InCanvas(); }
    void DrawOverlay(Renderer& r) override { DrawInto(r, rect); }

private:
    SkeletonPlayer player_;
    std::string failedName_;
    Vec2 boundsMin_{-1, -1}, boundsMax_{1, 1};  // of the setup pose, skeleton space
    DrawList scratch_;
};

}  // namespace ae
