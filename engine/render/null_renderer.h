/*
 * Accepts drawing calls without a window: draws and frame starts only raise two counters, while
 * clips and frame ends do nothing. FillShape and DrawPicture are not overridden, so they run the
 * base versions and are counted through the FillPolygon call or the painter's own calls they lead
 * to.
 */
#pragma once
// The headless renderer: draws nothing, measures text by an estimate of the game font's metrics.
#include "engine/render/renderer.h"

namespace ae {

class NullRenderer : public Renderer {
public:
    bool headless() const override { return true; }
    void BeginFrame(Color) override { ++frames_; }
    void EndFrame() override {}
    void FillRect(const Rect&, Color) override { ++drawCalls_; }
    void DrawRect(const Rect&, Color, float) override { ++drawCalls_; }
    void FillCircle(Vec2, float, Color) override { ++drawCalls_; }
    void DrawCircle(Vec2, float, Color, float) override { ++drawCalls_; }
    void DrawLine(Vec2, Vec2, Color, float) override { ++drawCalls_; }
    void FillPolygon(const std::vector<Vec2>&, Color) override { ++drawCalls_; }
    void FillTriangles(const std::vector<Vec2>&, const std::vector<Color>&) override { ++drawCalls_; }
    void DrawText(const std::string&, Vec2, float, Color, TextAlign, bool) override { ++drawCalls_; }
    Vec2 MeasureText(const std::string& text, float size, bool bold = false) override;
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    bool SaveScreenshot(const std::string& path) override;
    // WindowSize reports the virtual size, so there is no letterbox to undo here.
    Vec2 WindowToVirtual(Vec2 p) const override { return p; }
    Vec2 WindowSize() const override { return {kVirtualWidth, kVirtualHeight}; }

    std::uint64_t drawCalls() const { return drawCalls_; }
    std::uint64_t frames() const { return frames_; }

    // The estimate used when no font is available.
    static Vec2 EstimateText(const std::string& text, float size, bool bold);

private:
    // Runs on across frames: BeginFrame does not reset it, so the count for one frame is the
    // difference of two readings.
    std::uint64_t drawCalls_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace ae
