#pragma once
// The controls help panel; it fits itself to wide screens once when it starts.
#include "engine/core/world.h"

class PanelControlCtrl : public ae::Behaviour {
public:
    static constexpr float kWideAspect = 2.f;
    static constexpr float kWideScale = 0.9f;

    void Start() override;
    // The scale for a screen of the given width and height.
    static float FitScale(float width, float height);
};
