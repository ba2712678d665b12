#pragma once
// The SDL2 renderer: a resizable window showing the 1280x720 virtual screen letterboxed to 16:9.
// Frames are drawn straight into the window through SDL's logical size (scale and viewport, with
// bars). Pieces whose colours are all opaque are drawn without blending; pieces drawn one after
// another with the same texture and blending are sent to SDL together, across clip changes that
// make no difference to them; pieces wholly outside the clip are dropped. Text uses SDL2_ttf with
// DejaVu Sans, drawn glyph by glyph from a texture atlas that kept pictures and circles share, so
// text joins the batch (rendered strings kept as textures in a small LRU cache are the fallback
// when there is no atlas).
#include <memory>
#include <string>

#include "engine/render/renderer.h"

struct SDL_Window;

namespace ae {

class SdlRenderer : public Renderer {
public:
    struct Options {
        std::string title = "Aura Duel";
        int width = 1280;
        int height = 720;
        std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        std::size_t textCacheEntries = 384;
        int atlasPageSize = 2048;  // texels a side
        int atlasPages = 4;
    };
    // Initialises SDL video and opens the window; nullptr (logged) when that fails.
    // A missing font is logged and text is not drawn.
    static std::unique_ptr<SdlRenderer> Create(const Options& options);
    static std::unique_ptr<SdlRenderer> Create() { return Create(Options{}); }
    ~SdlRenderer() override;

    bool headless() const override { return false; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillRect(const Rect& r, Color c) override;
    void DrawRect(const Rect& r, Color c, float thickness = 1.f) override;
    void FillCircle(Vec2 center, float radius, Color c) override;
    void DrawCircle(Vec2 center, float radius, Color c, float thickness = 1.f) override;
    void DrawLine(Vec2 a, Vec2 b, Color c, float thickness = 1.f) override;
    void FillPolygon(const std::vector<Vec2>& points, Color c) override;
    // From a raster of the outline kept in one shared texture, by key and scale (in quarter
    // octaves, never below the size drawn): one textured quad. Outlines too large for the cache,
    // and every outline when the texture cannot be made, are drawn by FillPolygon.
    void FillShape(std::uint64_t key, const std::vector<Vec2>& points, const Affine& toScreen, Color c) override;
    void FillTriangles(const std::vector<Vec2>& points, const std::vector<Color>& colors) override;
    void DrawText(const std::string& text, Vec2 pos, float size, Color c, TextAlign align = TextAlign::Left,
                  bool bold = false) override;
    Vec2 MeasureText(const std::string& text, float size, bool bold = false) override;
    void DrawPicture(const std::string& key, const Rect& rc, Color tint, const Painter& paint) override;
    void PushClip(const Rect& r) override;
    void PopClip() override;
    void CaptureNextFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    Vec2 WindowToVirtual(Vec2 windowPixels) const override;
    Vec2 WindowSize() const override;

    // What one frame sent to SDL, counted while CountFrames(true): fill is in screens of
    // 1280x720 virtual pixels, clipped to the screen and the clip rectangle (the clear is not
    // counted; text copies count as blended).
    struct FrameStats {
        int pieces = 0;         // rects, circles, polygons, lines and triangle lists drawn
        int geometryCalls = 0;  // SDL_RenderGeometry calls they went out in
        long vertices = 0;
        long triangles = 0;
        int texts = 0;   // lines of text drawn
        int copies = 0;  // textures copied on their own (outside a geometry call)
        int shapesRasterized = 0;  // outlines drawn into the shape cache
        double opaqueFill = 0;
        double blendedFill = 0;
        double fill() const { return opaqueFill + blendedFill; }
        FrameStats& operator+=(const FrameStats& f) {
            pieces += f.pieces;
            geometryCalls += f.geometryCalls;
            vertices += f.vertices;
            triangles += f.triangles;
            texts += f.texts;
            copies += f.copies;
            shapesRasterized += f.shapesRasterized;
            opaqueFill += f.opaqueFill;
            blendedFill += f.blendedFill;
            return *this;
        }
    };
    void CountFrames(bool on);
    const FrameStats& lastFrame() const;  // the last presented frame
    const FrameStats& thisFrame() const;  // so far in the frame being drawn

    SDL_Window* window() const;
    bool hasFont() const;
    std::size_t cachedTexts() const;
    std::size_t keptPictures() const;  // pictures on the atlas
    std::size_t keptGlyphs() const;
    std::size_t cachedShapes() const;

private:
    SdlRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ae
