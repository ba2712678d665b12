#pragma once
// What gets drawn each frame: camera passes over world drawables and screen-space overlays
// (UI canvases, developer views), all ordered by depth.
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace ae {

// An orthographic view of the world. orthoSize is half the view's height in world units.
struct CameraView {
    Vec2 center{0, 0};
    float orthoSize = 5.f;
    Rect viewport{0, 0, Renderer::kVirtualWidth, Renderer::kVirtualHeight};  // virtual pixels
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit per layer

    float PixelsPerUnit() const { return viewport.h / (2.f * orthoSize); }
    Vec2 WorldToScreen(Vec2 w) const {
        float ppu = PixelsPerUnit();
        return {viewport.x + viewport.w * 0.5f + (w.x - center.x) * ppu,
                viewport.y + viewport.h * 0.5f - (w.y - center.y) * ppu};
    }
    Vec2 ScreenToWorld(Vec2 s) const {
        float ppu = PixelsPerUnit();
        return {center.x + (s.x - viewport.x - viewport.w * 0.5f) / ppu,
                center.y - (s.y - viewport.y - viewport.h * 0.5f) / ppu};
    }
};

// A world-space thing drawn by every camera whose mask has its layer.
class Drawable : public Behaviour {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    virtual void Draw(Renderer& r, const CameraView& view) = 0;
    void OnEnable() override;
    void OnDisable() override;
};

// A camera pass: supplies its view each frame.
class ViewProvider {
public:
    virtual ~ViewProvider() = default;
    virtual float Depth() const = 0;
    virtual bool ViewActive() const = 0;
    virtual CameraView View() const = 0;
};

// A screen-space pass drawn at a depth (after camera passes of lower depth).
class Overlay {
public:
    virtual ~Overlay() = default;
    virtual float OverlayDepth() const = 0;
    // Orders overlays of equal depth (lower first).
    virtual int OverlayOrder() const { return 0; }
    virtual bool OverlayActive() const = 0;
    virtual void DrawOverlay(Renderer& r) = 0;
    // True when drawing it does nothing but fill the whole virtual screen with one opaque
    // colour (then given): the frame starts from that colour instead.
    virtual bool OverlayFillsScreen(Color& /*colour*/) const { return false; }
};

class RenderRegistry : public WorldModule {
public:
    explicit RenderRegistry(World&) {}
    void AddDrawable(Drawable* d);
    void RemoveDrawable(Drawable* d);
    void AddView(ViewProvider* v);
    void RemoveView(ViewProvider* v);
    void AddOverlay(Overlay* o);
    void RemoveOverlay(Overlay* o);

    // Draws one frame. Without any camera a default view (centre 0,0, size 5) is used. Passes
    // under an overlay that fills the screen are not drawn.
    void Render(Renderer& r, Color clear = Color::RGB(16, 18, 28));
    // The view that maps the main (lowest-depth active) camera, or the default one.
    CameraView MainView() const;
    std::size_t drawableCount() const { return drawables_.size(); }

private:
    std::vector<Drawable*> drawables_;
    std::vector<ViewProvider*> views_;
    std::vector<Overlay*> overlays_;
};

}  // namespace ae
