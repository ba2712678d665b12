#include "engine/render/null_renderer.h"

#include "engine/core/log.h"

namespace ae {

Vec2 NullRenderer::EstimateText(const std::string& text, float size, bool bold) {
    // Average advance of the sans font is about 0.55 of its size (0.62 bold); line height 1.17.
    float advance = size * (bold ? 0.62f : 0.55f);
    int lines = 1, chars = 0, widest = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            ++lines;
            chars = 0;
            continue;
        }
        if ((ch & 0xC0) != 0x80) ++chars;  // count code points, not bytes
        widest = std::max(widest, chars);
    }
    return {static_cast<float>(widest) * advance, static_cast<float>(lines) * size * 1.17f};
}

Vec2 NullRenderer::MeasureText(const std::string& text, float size, bool bold) {
    return EstimateText(text, size, bold);
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Warn(Str("No screenshot written to ", path, ": the headless renderer draws no picture"));
    return false;
}

}  // namespace ae
