#pragma once
// The look of a beam: a soft outer glow, the coloured body and a white-hot core along the
// object's local x axis from its origin to its front (its length is the x scale, its thickness
// follows the y scale), a flaring head at the front, a muzzle flare at the origin and streaks of
// energy running forward. It flickers on game time.
#include "engine/render/render_registry.h"

class BeamLook : public ae::Cloneable<BeamLook, ae::Drawable> {
public:
    BeamLook() { sortingOrder = 20; }

    ae::Color color = ae::Color::RGB(80, 170, 255);
    ae::Color lightColor = ae::Color::RGB(200, 235, 255);
    float thickness = 1.f;  // local units across, times the y scale
    bool clashing = false;  // pushing on another beam: the head flares wider

    void Draw(ae::Renderer& r, const ae::CameraView& view) override;
};
