/*
 * Fits a skeleton into a rectangle of virtual pixels and draws it there, for a canvas node or as
 * an overlay. Building puts the data into player_ and measures the bounds of its setup pose once;
 * each draw then takes its scale and centre from those bounds. Ticks advance the player, and build
 * it first when that has not happened yet. Building and drawing share scratch_, which is cleared
 * before each use.
 */
#include "engine/anim/skeleton_graphic.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/ui_canvas.h"

namespace ae {

// Copies settings, not the built player or its bounds, so the copy builds its own. The skin worn
// now replaces the initial one, or a clone made after SetSkin would go back to the old look.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& o)
    : Cloneable<SkeletonGraphic, UIGraphic>(o),
      Overlay(),
      AnimatedComponent(),
      skeletonDataName(o.skeletonDataName),
      initialSkinName(o.skeleton() ? o.skeleton()->skinName() : o.initialSkinName),
      startingAnimation(o.startingAnimation),
      startingLoop(o.startingLoop),
      palette(o.palette),
      rect(o.rect),
      fill(o.fill),
      depth(o.depth),
      drawAsOverlay(o.drawAsOverlay),
      flipX(o.flipX),
      timeScale(o.timeScale) {}

bool SkeletonGraphic::Initialize(bool overwrite) {
    if (valid() && !overwrite) return true;
    auto data = SkeletonData::Load(skeletonDataName);
    if (!data) {
        // Remembered so AnimationTick does not try the same bad path every frame; a different name
        // is tried afresh.
        failedName_ = skeletonDataName;
        player_.Reset();
        return false;
    }
    SetSkeletonData(data);
    return true;
}

bool SkeletonGraphic::SetSkeletonData(const std::string& path) {
    skeletonDataName = path;
    return Initialize(true);
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    failedName_.clear();
    player_.Build(std::move(data), initialSkinName, palette, "", startingLoop);
    if (!valid()) return;
    // Fit by the setup pose, so the graphic does not breathe with its animation.
    scratch_.Clear();
    player_.skeleton->BuildDrawList(Affine{}, scratch_);
    // A skeleton with nothing to measure gets a 2 by 2 box around the origin, so the fit still has
    // a size.
    if (!scratch_.Bounds(boundsMin_, boundsMax_)) boundsMin_ = {-1, -1}, boundsMax_ = {1, 1};
    // Started only after the bounds are taken, or its first pose would be measured instead.
    if (!startingAnimation.empty()) {
        player_.state->SetAnimation(0, startingAnimation, startingLoop);
        player_.Pose();
    }
}

TrackEntryPtr SkeletonGraphic::SetAnimation(int track, const std::string& name, bool lp) {
    return player_.SetAnimation(track, name, lp);
}

TrackEntryPtr SkeletonGraphic::AddAnimation(int track, const std::string& name, bool lp, float delay) {
    return player_.AddAnimation(track, name, lp, delay);
}

bool SkeletonGraphic::SetSkin(const std::string& name) { return player_.SetSkin(name); }

void SkeletonGraphic::SetToSetupPose() { player_.SetToSetupPose(); }

void SkeletonGraphic::SetSlotsToSetupPose() {
    if (!valid()) return;
    player_.skeleton->SetSlotsToSetupPose();
    ++player_.version;
}

Affine SkeletonGraphic::SkeletonToScreen(const Rect& r) const {
    Vec2 size = boundsMax_ - boundsMin_;
    // The tighter side decides: bounds of 2 by 4 in a 256 square at fill 0.9 give 0.9 * min(128,
    // 64) = 57.6 pixels per unit.
    float s = fill * std::min(r.w / std::max(size.x, 1e-4f), r.h / std::max(size.y, 1e-4f));
    Vec2 c = (boundsMin_ + boundsMax_) * 0.5f;
    Vec2 rc = r.Center();
    float fx = flipX ? -s : s;
    return {fx, 0, 0, -s, rc.x - c.x * fx, rc.y + c.y * s};
}

bool SkeletonGraphic::InCanvas() const {
    return gameObject() && gameObject()->GetComponentInParent<UICanvas>() != nullptr;
}

void SkeletonGraphic::DrawInto(Renderer& r, const Rect& target, float alpha) {
    if (!valid() || target.w <= 0 || target.h <= 0 || alpha <= 0) return;
    // Built in skeleton space (mirrored about the fit centre) and mapped to pixels, so polygons
    // keep the same winding as world skeletons.
    Vec2 c = (boundsMin_ + boundsMax_) * 0.5f;
    // x becomes 2 * c.x - x: with the centre at 1, a point at 3 lands on -1, still inside the fit.
    Affine mirror = flipX ? Affine{-1, 0, 0, 1, 2 * c.x, 0} : Affine{};
    scratch_.Clear();
    player_.skeleton->BuildDrawList(mirror, scratch_);
    Vec2 size = boundsMax_ - boundsMin_;
    // Must stay the same mapping as SkeletonToScreen, or converted points would miss the drawn
    // shapes.
    float s = fill * std::min(target.w / std::max(size.x, 1e-4f), target.h / std::max(size.y, 1e-4f));
    Vec2 rc = target.Center();
    scratch_.Render(r, [&](Vec2 p) { return Vec2{rc.x + (p.x - c.x) * s, rc.y - (p.y - c.y) * s}; }, s,
                    color.WithAlpha(color.a * alpha));
}

void SkeletonGraphic::Awake() {
    if (!skeletonDataName.empty()) Initialize();
}

void SkeletonGraphic::OnEnable() {
    World::Current().Module<AnimationSystem>().Register(this, this, AnimationSystem::Pose);
    World::Current().Module<RenderRegistry>().AddOverlay(this);
}

void SkeletonGraphic::OnDisable() {
    if (auto* s = World::Current().FindModule<AnimationSystem>()) s->Unregister(this);
    if (auto* r = World::Current().FindModule<RenderRegistry>()) r->RemoveOverlay(this);
}

void SkeletonGraphic::AnimationTick(float dt) {
    if (!valid()) {
        if (skeletonDataName.empty() || skeletonDataName == failedName_ || !Initialize()) return;
    }
    player_.Tick(dt * (timeScale > 0 ? timeScale : 0));
}

}  // namespace ae
