/*
 * Draws shapes and text into a float RGBA buffer that is ss_ times larger than the image in both
 * directions, and averages it down when pixels are asked for. Rectangles, lines, circles and
 * triangles all become polygons, so FillPolygon is the one place where shapes are rasterised. Text
 * goes its own way through SDL_ttf. Both paths clip first and then hand single samples to Blend.
 * BeginFrame overwrites the whole buffer, so it has to come before the drawing it should keep.
 */
#include "soft_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/png_writer.h"

using ae::Color;
using ae::Rect;
using ae::Vec2;

namespace {
// Font picks by position: 0 is regular, 1 is bold.
const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

SoftRenderer::SoftRenderer(int width, int height, int supersample)
    : w_(width), h_(height), ss_(std::max(1, supersample)) {
    buf_.assign(static_cast<std::size_t>(w_ * ss_) * (h_ * ss_) * 4, 0.f);
    if (!TTF_WasInit()) TTF_Init();
}

SoftRenderer::~SoftRenderer() {
    for (auto& f : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(f.font));
}

void SoftRenderer::BeginFrame(Color c) {
    for (std::size_t i = 0; i < buf_.size(); i += 4) {
        buf_[i] = c.r;
        buf_[i + 1] = c.g;
        buf_[i + 2] = c.b;
        buf_[i + 3] = c.a;
    }
}

// Intersects the open clips with the whole buffer, so a nested clip can only narrow the area.
// Clips that do not overlap give an end below the start, and the loops that use them then run zero
// times.
SoftRenderer::Clip SoftRenderer::clip() const {
    Clip c{0, 0, w_ * ss_, h_ * ss_};
    for (auto& k : clips_) c = {std::max(c.x0, k.x0), std::max(c.y0, k.y0), std::min(c.x1, k.x1), std::min(c.y1, k.y1)};
    return c;
}

// Rounds outwards so partly covered samples stay inside. With ss_ 3, x 10.5 and width 5 become
// samples 31 to 47.
void SoftRenderer::PushClip(const Rect& r) {
    clips_.push_back({static_cast<int>(std::floor(r.x * ss_)), static_cast<int>(std::floor(r.y * ss_)),
                      static_cast<int>(std::ceil((r.x + r.w) * ss_)), static_cast<int>(std::ceil((r.y + r.h) * ss_))});
}

void SoftRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Source-over blending for one sample. It does no bounds check, so callers must have clipped x and
// y already.
void SoftRenderer::Blend(int x, int y, Color c) {
    float* p = &buf_[(static_cast<std::size_t>(y) * (w_ * ss_) + x) * 4];
    float a = c.a, ia = 1 - a;
    p[0] = c.r * a + p[0] * ia;
    p[1] = c.g * a + p[1] * ia;
    p[2] = c.b * a + p[2] * ia;
    p[3] = a + p[3] * ia;
}

// Even-odd scanline fill, sampled at supersampled pixel centres.
void SoftRenderer::FillPolygon(const std::vector<Vec2>& pts, Color c) {
    if (pts.size() < 3 || c.a <= 0) return;
    Clip cl = clip();
    float s = static_cast<float>(ss_);
    float minY = pts[0].y, maxY = pts[0].y;
    for (auto& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    int y0 = std::max(cl.y0, static_cast<int>(std::floor(minY * s)));
    int y1 = std::min(cl.y1, static_cast<int>(std::ceil(maxY * s)) + 1);
    std::vector<float> xs;
    for (int y = y0; y < y1; ++y) {
        float sy = (static_cast<float>(y) + 0.5f) / s;
        xs.clear();
        for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % n];
            // Each edge includes its lower y and excludes its upper one, so a vertex exactly on
            // the scanline is not counted twice. Horizontal edges never match, which also keeps
            // the division away from zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Picks samples whose centres lie between the two crossings. Crossings at 2 and 5 fill
            // samples 2, 3 and 4, so shapes that share an edge do not blend the same sample twice.
            int xa = std::max(cl.x0, static_cast<int>(std::ceil(xs[i] * s - 0.5f)));
            int xb = std::min(cl.x1, static_cast<int>(std::ceil(xs[i + 1] * s - 0.5f)));
            for (int x = xa; x < xb; ++x) Blend(x, y, c);
        }
    }
}

// One colour per triangle, white when the list runs short. Leftover points that do not make a
// triangle are ignored.
void SoftRenderer::FillTriangles(const std::vector<Vec2>& pts, const std::vector<Color>& colors) {
    for (std::size_t i = 0; i + 2 < pts.size(); i += 3)
        FillPolygon({pts[i], pts[i + 1], pts[i + 2]}, i / 3 < colors.size() ? colors[i / 3] : Color::White());
}

void SoftRenderer::FillRect(const Rect& r, Color c) {
    FillPolygon({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}, c);
}

// Widens the segment by half the thickness on either side. A zero-length segment has no direction
// and draws nothing.
void SoftRenderer::DrawLine(Vec2 a, Vec2 b, Color c, float t) {
    Vec2 d = (b - a).Normalized();
    if (d.SqrLength() == 0) return;
    Vec2 n{-d.y * t * 0.5f, d.x * t * 0.5f};
    FillPolygon({a + n, b + n, b - n, a - n}, c);
}

// The border lies inside the rectangle. The side strips leave out the top and bottom strips,
// otherwise a translucent colour would come out darker at the corners.
void SoftRenderer::DrawRect(const Rect& r, Color c, float t) {
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void SoftRenderer::FillCircle(Vec2 o, float r, Color c) {
    std::vector<Vec2> p;
    for (int i = 0; i < 48; ++i) {
        float a = 2 * ae::kPi * static_cast<float>(i) / 48;
        p.push_back(o + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    FillPolygon(p, c);
}

void SoftRenderer::DrawCircle(Vec2 o, float r, Color c, float t) {
    for (int i = 0; i < 48; ++i) {
        float a0 = 2 * ae::kPi * static_cast<float>(i) / 48, a1 = 2 * ae::kPi * static_cast<float>(i + 1) / 48;
        DrawLine(o + Vec2{std::cos(a0) * r, std::sin(a0) * r}, o + Vec2{std::cos(a1) * r, std::sin(a1) * r}, c, t);
    }
}

// Fonts are cached by pixel size and weight. A missing bold face falls back to the regular one,
// and a failed open is cached as null so it is not tried again at each label.
void* SoftRenderer::Font(int px, bool bold) {
    for (auto& f : fonts_)
        if (f.px == px && f.bold == bold) return f.font;
    TTF_Font* font = TTF_OpenFont(kFonts[bold ? 1 : 0], px);
    if (!font && bold) font = TTF_OpenFont(kFonts[0], px);
    fonts_.push_back({px, bold, font});
    return font;
}

ae::Vec2 SoftRenderer::MeasureText(const std::string& text, float size, bool bold) {
    auto* f = static_cast<TTF_Font*>(Font(static_cast<int>(size), bold));
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SoftRenderer::DrawText(const std::string& text, Vec2 pos, float size, Color c, ae::TextAlign align, bool bold) {
    if (text.empty()) return;
    // Glyphs are rendered at buffer resolution, so size 18 with ss_ 3 opens a 54 pixel font.
    auto* f = static_cast<TTF_Font*>(Font(static_cast<int>(std::lround(size * ss_)), bold));
    if (!f) return;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return;
    // The text was rendered white, so only its alpha matters, as coverage for colour c. This
    // format puts alpha in the fourth byte on any byte order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return;
    int x0 = static_cast<int>(pos.x * ss_), y0 = static_cast<int>(pos.y * ss_);
    if (align == ae::TextAlign::Center) x0 -= s->w / 2;
    if (align == ae::TextAlign::Right) x0 -= s->w;
    Clip cl = clip();
    for (int y = 0; y < s->h; ++y) {
        // Rows are pitch bytes apart, which may be more than four times the width.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            int px = x0 + x, py = y0 + y;
            if (px < cl.x0 || px >= cl.x1 || py < cl.y0 || py >= cl.y1) continue;
            float a = row[x * 4 + 3] / 255.f * c.a;
            if (a > 0) Blend(px, py, c.WithAlpha(a));
        }
    }
    SDL_FreeSurface(s);
}

// Averages the ss_ * ss_ samples of each image pixel. With ss_ 3, a black pixel with three of nine
// samples white becomes 85.
std::vector<std::uint8_t> SoftRenderer::Pixels() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w_) * h_ * 4);
    int W = w_ * ss_;
    float n = static_cast<float>(ss_ * ss_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < ss_; ++sy)
                for (int sx = 0; sx < ss_; ++sx) {
                    const float* p = &buf_[(static_cast<std::size_t>(y * ss_ + sy) * W + (x * ss_ + sx)) * 4];
                    for (int k = 0; k < 4; ++k) acc[k] += p[k];
                }
            for (int k = 0; k < 4; ++k)
                out[(static_cast<std::size_t>(y) * w_ + x) * 4 + k] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(acc[k] / n, 0.f, 1.f) * 255.f));
        }
    return out;
}

bool SoftRenderer::SaveScreenshot(const std::string& path) {
    auto px = Pixels();
    std::string err;
    if (ae::WritePng(path, w_, h_, px.data(), w_ * 4, &err)) return true;
    ae::Log::Error(ae::Str("Contact sheet: ", err));
    return false;
}
