#pragma once
// The developer's frame-time overlay: smoothed frame time and rate in the top-left corner.
#include <string>

#include "engine/core/world.h"
#include "engine/render/render_registry.h"

class QB_FPS : public ae::Behaviour, public ae::Overlay {
public:
    static constexpr float kDepth = 950.f;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    float OverlayDepth() const override { return kDepth; }
    bool OverlayActive() const override { return isActiveAndEnabled(); }
    void DrawOverlay(ae::Renderer& r) override;

    float smoothedDeltaTime() const { return deltaTime; }
    // "{0:0.0} ms ({1:0.} fps)" for a frame time in seconds.
    static std::string Text(float dt);

private:
    float deltaTime = 0;
};
