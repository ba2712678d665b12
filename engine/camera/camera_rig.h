#pragma once
// A rig that moves a camera to follow targets, inside numeric bounds.
#include <vector>

#include "engine/camera/camera.h"

namespace ae {

struct CameraTarget {
    Ref<GameObject> target;
    float horizontalInfluence = 1.f;
    float verticalInfluence = 1.f;
    Vec2 offset{0, 0};
};

// Limits of the view's edges in world units; each side can be on or off.
struct NumericBounds {
    bool enabled = false;
    bool useLeft = true, useRight = true, useTop = true, useBottom = true;
    float left = -10.f, right = 10.f, top = 10.f, bottom = -10.f;
};

// Widens the view so that every target, with a margin around it, is seen: the camera's size grows
// at once as the targets part and comes back to minSize over about settleTime once they close in.
// It never grows past maxSize, nor past the size that shows the whole of the bounds.
struct ZoomToFit {
    bool enabled = false;
    float minSize = 5.f;
    float maxSize = 1e6f;
    Vec2 margin{1, 1};  // world units kept around each target
    float settleTime = 0.6f;
    // Wider than minSize, the bottom bound drops with the size so that the line y = anchorY keeps
    // the height on screen it has at minSize with the view on the bottom bound: the view opens
    // downward rather than sliding that line toward the screen's bottom.
    bool openBottom = false;
    float anchorY = 0.f;
    // Shares of the view's height at its top and its bottom that the targets are kept out of
    // (what is drawn over the view there), each target reaching `above` over and `below` under
    // its position: the view widens and moves so that they fit between, as far as the bounds let it.
    float clearTop = 0.f, clearBottom = 0.f;
    float above = 0.f, below = 0.f;
};

class CameraRig : public Behaviour {
public:
    // The camera moved; empty takes the Camera on this object when the rig wakes.
    Ref<Camera> camera;
    Vec2 offset{0, 0};
    bool followHorizontal = true;
    bool followVertical = true;
    NumericBounds bounds;
    ZoomToFit zoom;

    // The view centres on the influence-weighted mean of the targets, per axis. Adding or
    // removing a target with a duration glides from the current view to the new centre.
    void AddCameraTarget(Transform* target, float horizontalInfluence = 1.f, float verticalInfluence = 1.f,
                         float duration = 0.f, Vec2 targetOffset = {0, 0});
    void RemoveCameraTarget(Transform* target, float duration = 0.f);
    void RemoveAllCameraTargets(float duration = 0.f);
    bool HasCameraTarget(const Transform* target) const;
    const std::vector<CameraTarget>& targets() const { return targets_; }
    bool transitioning() const { return blend_ < 1.f; }

    // Where the targets put the view centre now (current position on an axis without weight).
    Vec2 FocusPoint() const;
    // The bottom bound for the camera's current size (lower than bounds.bottom while the zoom opens it).
    float BottomBound() const;
    // The centre moved inside the bounds for the camera's current size.
    Vec2 ApplyBounds(Vec2 centre) const;
    // The camera size that shows every target around centre, within the zoom's limits.
    float FitSize(Vec2 centre) const;
    // The centre's height moved so that, at size, the targets lie between the zoom's clear shares;
    // where they cannot, the shortfall is shared by the top and the bottom.
    float ClearY(float y, float size) const;
    // One camera-phase update.
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Transform* Moved() const;
    // The targets' highest top and lowest bottom (their reach above and below); false without one.
    bool VerticalSpan(float& top, float& bottom) const;
    void BeginTransition(float duration);
    void Prune();

    std::vector<CameraTarget> targets_;
    Vec2 from_{0, 0};
    float blend_ = 1.f;
    float blendTime_ = 0.f;
};

}  // namespace ae
