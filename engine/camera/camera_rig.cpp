/*
 * Moves a camera, or the rig's own object without one, so that it follows weighted targets. Each
 * Step drops targets that are gone, takes the focus point, blends it with the start of a running
 * transition, fits the zoom, then bounds the result and writes it as the position. ClearY and the
 * bounds need the new size, and the bounds come last so that they win. Changing the target list
 * moves nothing before the next Step.
 */
#include "engine/camera/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace ae {

void CameraRig::Awake() {
    if (!camera) camera = GetComponent<Camera>();
}

void CameraRig::OnEnable() { World::Current().Module<CameraSystem>().Add(this); }

void CameraRig::OnDisable() {
    if (auto* cs = World::Current().FindModule<CameraSystem>()) cs->Remove(this);
}

Transform* CameraRig::Moved() const {
    Camera* c = camera.get();
    return c ? c->transform() : transform();
}

void CameraRig::BeginTransition(float duration) {
    // Without a duration a running blend ends too, and the next Step goes straight to the focus.
    // Otherwise the glide starts where the camera is now, even in the middle of another one.
    if (duration <= 0) {
        blend_ = 1.f;
        return;
    }
    from_ = Moved()->position();
    blend_ = 0.f;
    blendTime_ = duration;
}

void CameraRig::AddCameraTarget(Transform* target, float h, float v, float duration, Vec2 targetOffset) {
    if (!target || !target->gameObject()->IsAlive()) {
        Log::Warn("CameraRig: no target to follow");
        return;
    }
    Prune();
    BeginTransition(duration);
    for (auto& t : targets_)
        if (t.target.get() == target->gameObject()) {
            t.horizontalInfluence = h;
            t.verticalInfluence = v;
            t.offset = targetOffset;
            return;
        }
    targets_.push_back({Ref<GameObject>(target->gameObject()), h, v, targetOffset});
}

void CameraRig::RemoveCameraTarget(Transform* target, float duration) {
    if (!target) return;
    auto it = std::find_if(targets_.begin(), targets_.end(),
                           [&](const CameraTarget& t) { return t.target.get() == target->gameObject(); });
    if (it == targets_.end()) return;
    BeginTransition(duration);
    targets_.erase(it);
}

void CameraRig::RemoveAllCameraTargets(float duration) {
    if (targets_.empty()) return;
    BeginTransition(duration);
    targets_.clear();
}

bool CameraRig::HasCameraTarget(const Transform* target) const {
    if (!target) return false;
    for (auto& t : targets_)
        if (t.target.get() == target->gameObject()) return true;
    return false;
}

void CameraRig::Prune() {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [](const CameraTarget& t) { return !t.target; }),
                   targets_.end());
}

Vec2 CameraRig::FocusPoint() const {
    Vec2 cur = Moved()->position();
    float sx = 0, wx = 0, sy = 0, wy = 0;
    for (auto& t : targets_) {
        GameObject* go = t.target.get();
        if (!go) continue;
        Vec2 p = go->transform()->position() + t.offset;
        sx += p.x * t.horizontalInfluence;
        wx += t.horizontalInfluence;
        sy += p.y * t.verticalInfluence;
        wy += t.verticalInfluence;
    }
    // Targets at x = 0 with weight 1 and x = 4 with weight 3 give 12 / 4 = 3, plus the offset. An
    // axis without weight keeps its position without the offset, which would otherwise add up
    // every step.
    Vec2 f = cur;
    if (followHorizontal && wx > 0) f.x = sx / wx + offset.x;
    if (followVertical && wy > 0) f.y = sy / wy + offset.y;
    return f;
}

float CameraRig::BottomBound() const {
    const Camera* cam = camera.get();
    if (!cam || !zoom.enabled || !zoom.openBottom || zoom.minSize <= 0 || cam->orthographicSize <= zoom.minSize)
        return bounds.bottom;
    // With anchorY 0, bottom -5 and minSize 5, a size of 10 gives 0 - 5 * 10 / 5 = -10.
    return zoom.anchorY - (zoom.anchorY - bounds.bottom) * cam->orthographicSize / zoom.minSize;
}

Vec2 CameraRig::ApplyBounds(Vec2 c) const {
    if (!bounds.enabled) return c;
    const Camera* cam = camera.get();
    float halfH = cam ? cam->orthographicSize : 0.f;
    float halfW = cam ? halfH * cam->aspect() : 0.f;
    auto clamp = [](float v, bool useLo, float lo, bool useHi, float hi, float half) {
        // A view larger than the span cannot respect both sides, so it is centred: from -10 to 10
        // with a half of 12, 20 < 24 gives 0.
        if (useLo && useHi && hi - lo < 2 * half) return (lo + hi) * 0.5f;
        if (useLo) v = std::max(v, lo + half);
        if (useHi) v = std::min(v, hi - half);
        return v;
    };
    c.x = clamp(c.x, bounds.useLeft, bounds.left, bounds.useRight, bounds.right, halfW);
    c.y = clamp(c.y, bounds.useBottom, BottomBound(), bounds.useTop, bounds.top, halfH);
    return c;
}

float CameraRig::FitSize(Vec2 c) const {
    const Camera* cam = camera.get();
    float aspect = cam && cam->aspect() > 0 ? cam->aspect() : 1.f;
    float need = zoom.minSize;
    for (auto& t : targets_) {
        GameObject* go = t.target.get();
        if (!go) continue;
        Vec2 p = go->transform()->position();
        // Horizontal reach is divided by the aspect because size is half the height: 9 units away
        // plus a margin of 1 at aspect 2 needs 5.
        if (t.horizontalInfluence > 0) need = std::max(need, (std::abs(p.x - c.x) + zoom.margin.x) / aspect);
        if (t.verticalInfluence > 0) need = std::max(need, std::abs(p.y - c.y) + zoom.margin.y);
    }
    // With 0.2 cleared at both ends, 0.6 of the height is left, so a span of 6 needs size 3 / 0.6
    // = 5. Shares of 0 give a band of 1 and skip this.
    if (float band = 1.f - zoom.clearTop - zoom.clearBottom; band > 0 && band < 1) {
        float top = 0, bottom = 0;
        if (VerticalSpan(top, bottom)) need = std::max(need, (top - bottom) * 0.5f / band);
    }
    float most = zoom.maxSize;
    if (bounds.enabled && bounds.useLeft && bounds.useRight && bounds.useTop && bounds.useBottom)
        most = std::min(most, std::max((bounds.top - bounds.bottom) * 0.5f, (bounds.right - bounds.left) * 0.5f / aspect));
    // minSize is applied last, so it wins over a smaller maxSize or tighter bounds.
    return std::max(zoom.minSize, std::min(need, most));
}

bool CameraRig::VerticalSpan(float& top, float& bottom) const {
    bool any = false;
    for (auto& t : targets_) {
        GameObject* go = t.target.get();
        if (!go || t.verticalInfluence <= 0) continue;
        float y = go->transform()->position().y;
        top = any ? std::max(top, y + zoom.above) : y + zoom.above;
        bottom = any ? std::min(bottom, y - zoom.below) : y - zoom.below;
        any = true;
    }
    return any;
}

float CameraRig::ClearY(float y, float size) const {
    if (zoom.clearTop <= 0 && zoom.clearBottom <= 0) return y;
    float top = 0, bottom = 0;
    if (!VerticalSpan(top, bottom)) return y;
    // Lowest centre that keeps the top clear, highest that keeps the bottom clear.
    float lo = top - size * (1.f - 2.f * zoom.clearTop);
    float hi = bottom + size * (1.f - 2.f * zoom.clearBottom);
    // At size 5 with clearTop 0.2 and top 4, lo is 4 - 5 * 0.6 = 1: the view then ends at 6 and
    // its upper 2 units stay clear.
    if (lo > hi) return (lo + hi) * 0.5f;
    return std::clamp(y, lo, hi);
}

void CameraRig::Step(float dt) {
    Prune();
    Vec2 p = FocusPoint();
    if (blend_ < 1.f) {
        blend_ = blendTime_ > 0 ? std::min(1.f, blend_ + dt / blendTime_) : 1.f;
        // Eases in and out: a quarter of the time covers about 0.16 of the way. The focus is fresh
        // each step, so the glide still ends on a moving target.
        float s = blend_ * blend_ * (3.f - 2.f * blend_);
        p = Vec2::Lerp(from_, p, s);
    }
    // Zoom before the bounds: they keep a view of the new size inside, which keeps the targets in it.
    if (Camera* cam = camera.get(); cam && zoom.enabled) {
        float fit = FitSize(p), size = cam->orthographicSize;
        if (fit >= size)
            size = fit;
        else
            size = fit + (size - fit) * std::exp(-3.f * dt / std::max(zoom.settleTime, 1e-3f));
        cam->orthographicSize = size;
        p.y = ClearY(p.y, size);
    }
    Moved()->SetPosition(ApplyBounds(p));
}

}  // namespace ae
