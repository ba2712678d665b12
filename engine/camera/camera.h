#pragma once
// Orthographic cameras. A camera draws every Drawable whose layer is in its culling mask; a
// camera of higher depth draws over one of lower depth. The world camera clears its viewport
// with its background colour; a controls camera drawn on top clears nothing. A camera under one
// that clears the whole screen opaquely is not drawn.
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/render/render_registry.h"

namespace ae {

class CameraRig;
class CameraShake;

enum class CameraClearFlags { SolidColor, DepthOnly };

class Camera : public Behaviour, public ViewProvider, public Overlay {
public:
    float orthographicSize = 5.f;  // half the visible height in world units
    float depth = 0.f;
    std::uint32_t cullingMask = Layers::kAllMask;
    Color backgroundColor = Color::RGB(16, 18, 28);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect viewport{0, 0, Renderer::kVirtualWidth, Renderer::kVirtualHeight};  // virtual pixels
    // Added to the view centre by the shakes of this frame.
    Vec2 shakeOffset{0, 0};

    float aspect() const { return viewport.h > 0 ? viewport.w / viewport.h : 1.f; }
    // Centre of the view: the object's position plus the shake.
    Vec2 center() const;
    Vec2 ScreenToWorld(Vec2 screen) const { return View().ScreenToWorld(screen); }
    Vec2 WorldToScreen(Vec2 world) const { return View().WorldToScreen(world); }

    float Depth() const override { return depth; }
    bool ViewActive() const override { return isActiveAndEnabled(); }
    CameraView View() const override;
    float OverlayDepth() const override { return depth - 0.001f; }
    bool OverlayActive() const override;
    void DrawOverlay(Renderer& r) override;
    bool OverlayFillsScreen(Color& colour) const override;

    void OnEnable() override;
    void OnDisable() override;

    // Active cameras in the order they were enabled.
    static std::vector<Camera*> All();
    // The active camera of lowest depth (the world camera), or nullptr.
    static Camera* Main();
    // The active camera of highest depth whose mask has the layer, or nullptr.
    static Camera* ForLayer(int layer);
    // Background colour to clear a frame with: the main camera's, or the default.
    static Color ClearColor();
};

// Keeps the cameras, rigs and shakes of a world and moves them in the camera phase.
class CameraSystem : public WorldModule {
public:
    explicit CameraSystem(World& world);
    ~CameraSystem() override;
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(CameraRig* r);
    void Remove(CameraRig* r);
    void Add(CameraShake* s);
    void Remove(CameraShake* s);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Rigs follow their targets, then shakes add their offsets.
    void Step(float dt);

private:
    World& world_;
    int system_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<CameraRig*> rigs_;
    std::vector<CameraShake*> shakes_;
};

}  // namespace ae
