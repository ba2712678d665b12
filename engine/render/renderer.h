#pragma once
// The drawing surface: a 1280x720 virtual screen (y down) letterboxed into the window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ae {

enum class TextAlign { Left, Center, Right };

using TextureId = int;  // 0 = none

class Renderer {
public:
    static constexpr float kVirtualWidth = 1280.f;
    static constexpr float kVirtualHeight = 720.f;

    virtual ~Renderer() = default;
    virtual bool headless() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;  // presents

    // Everything below is in virtual-screen pixels.
    virtual void FillRect(const Rect& r, Color c) = 0;
    virtual void DrawRect(const Rect& r, Color c, float thickness = 1.f) = 0;
    virtual void FillCircle(Vec2 center, float radius, Color c) = 0;
    virtual void DrawCircle(Vec2 center, float radius, Color c, float thickness = 1.f) = 0;
    virtual void DrawLine(Vec2 a, Vec2 b, Color c, float thickness = 1.f) = 0;
    // A convex or concave simple polygon, filled.
    virtual void FillPolygon(const std::vector<Vec2>& points, Color c) = 0;
    // A polygon whose outline, in a frame of its own, is named by key (OutlineKey of its points
    // there) and placed on the screen by toScreen; points are the placed outline, as FillPolygon
    // takes it. A rig's parts come this way: a renderer may draw them from a raster of the outline
    // kept by key, scale and look, instead of tessellating each frame. Key 0: no cache.
    virtual void FillShape(std::uint64_t key, const std::vector<Vec2>& points, const Affine& toScreen, Color c) {
        (void)key;
        (void)toScreen;
        FillPolygon(points, c);
    }
    // Triangles, three points each. colors holds one colour per point (gradients), one per
    // triangle, or a single colour for all.
    virtual void FillTriangles(const std::vector<Vec2>& points, const std::vector<Color>& colors) = 0;
    // One line of UTF-8 text (a '\n' starts a new line). pos.y is the top of the line; pos.x is
    // the left edge, the centre or the right edge by align. size is the font size in pixels.
    virtual void DrawText(const std::string& text, Vec2 pos, float size, Color c, TextAlign align = TextAlign::Left,
                          bool bold = false) = 0;
    // Width of the widest line and height of all lines.
    virtual Vec2 MeasureText(const std::string& text, float size, bool bold = false) = 0;
    // A picture kept between frames. paint draws it into the rectangle with the tint given. A
    // renderer that keeps pictures paints it once per key and size, untinted (white), and then
    // copies it, tinted: the key must name everything the picture shows. The others paint it
    // each time.
    using Painter = std::function<void(Renderer&, const Rect&, Color tint)>;
    virtual void DrawPicture(const std::string& /*key*/, const Rect& rc, Color tint, const Painter& paint) {
        paint(*this, rc, tint);
    }
    // Clips drawing to a rectangle until PopClip.
    virtual void PushClip(const Rect& r) = 0;
    virtual void PopClip() = 0;

    // Keeps a copy of the next frame as it is presented, for SaveScreenshot.
    virtual void CaptureNextFrame() {}
    // Writes the frame kept by CaptureNextFrame as PNG; false (logged) when none was kept, on
    // failure or when headless.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Window pixels to virtual-screen pixels (mouse), honouring the letterbox.
    virtual Vec2 WindowToVirtual(Vec2 windowPixels) const = 0;
    // Size of the window in pixels (for aspect-dependent layout).
    virtual Vec2 WindowSize() const = 0;
};

}  // namespace ae
