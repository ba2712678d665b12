#pragma once
// A small software rasteriser behind the engine's Renderer: filled polygons with supersampled
// edges into an RGBA buffer, labels through SDL_ttf, PNG output. One virtual pixel is one image
// pixel.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

class SoftRenderer : public ae::Renderer {
public:
    SoftRenderer(int width, int height, int supersample = 3);
    ~SoftRenderer() override;

    int width() const { return w_; }
    int height() const { return h_; }

    bool headless() const override { return true; }
    void BeginFrame(ae::Color clear) override;
    void EndFrame() override {}
    void FillRect(const ae::Rect& r, ae::Color c) override;
    void DrawRect(const ae::Rect& r, ae::Color c, float thickness = 1.f) override;
    void FillCircle(ae::Vec2 center, float radius, ae::Color c) override;
    void DrawCircle(ae::Vec2 center, float radius, ae::Color c, float thickness = 1.f) override;
    void DrawLine(ae::Vec2 a, ae::Vec2 b, ae::Color c, float thickness = 1.f) override;
    void FillPolygon(const std::vector<ae::Vec2>& points, ae::Color c) override;
    void FillTriangles(const std::vector<ae::Vec2>& points, const std::vector<ae::Color>& colors) override;
    void DrawText(const std::string& text, ae::Vec2 pos, float size, ae::Color c, ae::TextAlign align = ae::TextAlign::Left,
                  bool bold = false) override;
    ae::Vec2 MeasureText(const std::string& text, float size, bool bold = false) override;
    void PushClip(const ae::Rect& r) override;
    void PopClip() override;
    bool SaveScreenshot(const std::string& path) override;
    ae::Vec2 WindowToVirtual(ae::Vec2 p) const override { return p; }
    ae::Vec2 WindowSize() const override { return {static_cast<float>(w_), static_cast<float>(h_)}; }

    // The image, box-filtered down to its size, 8-bit RGBA.
    std::vector<std::uint8_t> Pixels() const;

private:
    void Blend(int x, int y, ae::Color c);
    struct Clip {
        int x0, y0, x1, y1;  // supersampled pixels, half-open
    };
    Clip clip() const;
    void* Font(int px, bool bold);

    int w_, h_, ss_;
    std::vector<float> buf_;  // supersampled RGBA, premultiplied-free
    std::vector<Clip> clips_;
    struct FontEntry {
        int px;
        bool bold;
        void* font;
    };
    std::vector<FontEntry> fonts_;
};
