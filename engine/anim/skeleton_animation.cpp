/*
 * Places a skeleton player in the world as a drawable component. Enabling it registers it with the
 * animation system, whose ticks load the data if needed, advance the pose and age the
 * after-images. World-space shapes are built on demand and cached until the placement, pose
 * version or floor height changes. Drawing and after-images both start from that cached list, so
 * they show the same lifted shapes.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ae {

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : Cloneable<SkeletonAnimation, Drawable>(o),
      skeletonDataName(o.skeletonDataName),
      initialSkinName(o.skeleton() ? o.skeleton()->skinName() : o.initialSkinName),
      animationName(o.animationName),
      loop(o.loop),
      palette(o.palette),
      flipX(o.flipX),
      timeScale(o.timeScale),
      color(o.color) {
    sortingLayer = o.sortingLayer;
    sortingOrder = o.sortingOrder;
}

bool SkeletonAnimation::Initialize(bool overwrite) {
    if (valid() && !overwrite) return true;
    auto data = SkeletonData::Load(skeletonDataName);
    if (!data) {
        // AnimationTick compares against this name to avoid loading it again each frame; setting a
        // different name allows a new try.
        failedName_ = skeletonDataName;
        // A failed overwrite also drops the skeleton that was there before.
        player_.Reset();
        return false;
    }
    SetSkeletonData(data);
    return true;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    ghosts_.clear();
    failedName_.clear();
    player_.Build(std::move(data), initialSkinName, palette, animationName, loop);
}

TrackEntryPtr SkeletonAnimation::SetAnimation(int track, const std::string& name, bool lp) {
    return player_.SetAnimation(track, name, lp);
}

TrackEntryPtr SkeletonAnimation::AddAnimation(int track, const std::string& name, bool lp, float delay) {
    return player_.AddAnimation(track, name, lp, delay);
}

bool SkeletonAnimation::SetSkin(const std::string& name) { return player_.SetSkin(name); }

void SkeletonAnimation::SetToSetupPose() { player_.SetToSetupPose(); }

Affine SkeletonAnimation::SkeletonToWorld() const {
    const Transform* t = transform();
    Affine m = t ? Affine::TRS(t->position(), t->rotation(), t->lossyScale()) : Affine{};
    // Multiplied on the right, the mirror acts in skeleton space before the object's placement:
    // (2, 1) becomes (-2, 1), then is rotated and moved.
    if (flipX) m = m * Affine{-1, 0, 0, 1, 0, 0};
    return m;
}

Vec2 SkeletonAnimation::BoneWorldPosition(const std::string& bone) const {
    if (!valid()) return transform() ? transform()->position() : Vec2{};
    return SkeletonToWorld().Apply(player_.skeleton->BonePosition(bone));
}

const DrawList& SkeletonAnimation::WorldShapes() {
    if (!valid()) {
        world_.Clear();
        return world_;
    }
    Affine xf = SkeletonToWorld();
    // Resetting or rebuilding the player also raises its version, so shapes of an earlier skeleton
    // are not reused.
    if (xf != worldXf_ || worldVersion_ != player_.version || worldFloor_ != drawFloor) {
        world_.Clear();
        player_.skeleton->BuildDrawList(xf, world_);
        worldXf_ = xf;
        worldVersion_ = player_.version;
        worldFloor_ = drawFloor;
        lift_ = 0;
        // The cheap bound decides whether the point-by-point scan is worth doing. With the default
        // floor of minus infinity this is false.
        if (player_.skeleton->LowestBound(xf) < drawFloor) LiftOntoFloor();
    }
    return world_;
}

void SkeletonAnimation::LiftOntoFloor() {
    // Glows and other translucent pieces may spill past the feet; the body's opaque shapes may not.
    float low = std::numeric_limits<float>::infinity();
    for (const DrawList::Item& it : world_.items) {
        if (it.text >= 0 || it.color.a < 0.99f) continue;
        for (std::uint32_t k = 0; k < it.count; ++k) low = std::min(low, world_.points[it.first + k].y);
    }
    // Without opaque polygons low is still infinity, so nothing is lifted. A floor of 0 and a
    // lowest point of -0.3 give a lift of 0.3.
    if (!(low < drawFloor)) return;
    lift_ = drawFloor - low;
    for (Vec2& p : world_.points) p.y += lift_;
    for (DrawList::Label& l : world_.labels) l.pos.y += lift_;
    // The placement has to move with the points, or shapes drawn by key would stay unlifted.
    for (DrawList::Item& it : world_.items) it.place.ty += lift_;
}

void SkeletonAnimation::AddGhost(Color tint, float lifetime, float tintStrength, std::size_t maxGhosts) {
    if (!valid() || lifetime <= 0 || maxGhosts == 0) return;
    // Copies the world-space list, so the ghost stays where it was made. The tint's alpha becomes
    // the starting opacity.
    Ghost g{WorldShapes(), tint.a, 0, lifetime};
    Color solid = tint.WithAlpha(1);
    // Blends towards the tint but keeps each shape's own alpha, so translucent pieces stay
    // translucent.
    for (auto& it : g.shapes.items) it.color = Color::Lerp(it.color, solid, Clamp01(tintStrength)).WithAlpha(it.color.a);
    ghosts_.push_back(std::move(g));
    while (ghosts_.size() > maxGhosts) ghosts_.pop_front();
}

void SkeletonAnimation::Awake() {
    if (!skeletonDataName.empty()) Initialize();
}

void SkeletonAnimation::OnEnable() {
    Drawable::OnEnable();
    World::Current().Module<AnimationSystem>().Register(this, this, AnimationSystem::Pose);
}

void SkeletonAnimation::OnDisable() {
    Drawable::OnDisable();
    // The module may be absent here, so it is looked up and checked before use.
    if (auto* s = World::Current().FindModule<AnimationSystem>()) s->Unregister(this);
    ghosts_.clear();
}

void SkeletonAnimation::AnimationTick(float dt) {
    if (!valid()) {
        if (skeletonDataName.empty() || skeletonDataName == failedName_ || !Initialize()) return;
    }
    // A negative speed counts as 0. The scaled step also ages the ghosts, so freezing the
    // component freezes their fade.
    float d = dt * (timeScale > 0 ? timeScale : 0);
    player_.Tick(d);
    for (auto& g : ghosts_) g.age += d;
    std::erase_if(ghosts_, [](const Ghost& g) { return g.age >= g.life; });
}

void SkeletonAnimation::Draw(Renderer& r, const CameraView& view) {
    for (const Ghost& g : ghosts_) {
        // Fades linearly: alpha 0.6 at age 0.1 of a 0.4 life gives 0.6 * 0.75 = 0.45. Expired
        // ghosts were removed in the tick, so the factor stays above zero.
        float fade = g.alpha * (1.f - g.age / g.life);
        if (fade > 0.01f) g.shapes.RenderWorld(r, view, color.WithAlpha(color.a * fade), true);
    }
    // Drawn after the ghosts so the body covers them. Ghosts are drawn with fills alone, while the
    // body keeps its outlines and labels.
    if (valid()) WorldShapes().RenderWorld(r, view, color);
}

}  // namespace ae
