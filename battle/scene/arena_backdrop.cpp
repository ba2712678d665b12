#include "battle/scene/arena_backdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using namespace ae;

// A repeatable pseudo-random value in [0, 1] for an integer cell; never touches the game's
// random source, so drawing cannot change a fight.
float Hash(int i, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 374761393u + static_cast<std::uint32_t>(seed) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float Noise(float x, int seed) {
    float fl = std::floor(x);
    int i = static_cast<int>(fl);
    float f = x - fl;
    float t = f * f * (3 - 2 * f);
    return Lerp(Hash(i, seed), Hash(i + 1, seed), t);
}

float Fbm(float x, int seed) {
    return 0.55f * Noise(x, seed) + 0.3f * Noise(x * 2.1f + 7.3f, seed + 1) + 0.15f * Noise(x * 4.3f + 1.7f, seed + 2);
}

float SmoothStep(float a, float b, float x) {
    float t = Clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

enum class Shape { Peaks, Hills, Mesas };

// A far landscape band drawn with parallax: 0 stays with the screen, 1 moves with the world.
struct Silhouette {
    float parallax;
    float base;    // layer height of its foot
    float height;  // its highest features
    float scale;   // feature width, world units
    int seed;
    Shape shape;
    Color top, bottom;
};

struct City {
    float parallax;
    float base;
    float slot;  // width given to one building
    float minHeight, maxHeight;
    int seed;
    Color body, window;
    float lit;  // share of lit windows
};

struct Theme {
    const char* name;
    Color skyTop, skyMid, skyHorizon;
    bool stars;
    Color sun, sunGlow;
    Vec2 sunPos;  // layer position, parallax 0.04
    float sunRadius;
    Color cloud;
    int clouds;
    std::vector<Silhouette> far;  // drawn before the haze
    Color haze;
    std::vector<City> cities;
    std::vector<Silhouette> near;
    Color groundTop, groundLip, groundBottom, detail;
    bool grass;
    bool road;  // a street with lane marks instead of loose ground
};

// Camera centre at which every band sits at its own height.
constexpr Vec2 kRestCentre{0, 2.5f};

// World point of a band point: the band drifts with the view by (1 - parallax).
Vec2 BandToWorld(const CameraView& v, Vec2 p, float parallax) {
    return {p.x + v.center.x * (1 - parallax), p.y + (v.center.y - kRestCentre.y) * (1 - parallax)};
}
float WorldXToBand(const CameraView& v, float wx, float parallax) { return wx - v.center.x * (1 - parallax); }

float SilhouetteHeight(const Silhouette& s, float x) {
    float u = x / s.scale;
    float h = 0;
    switch (s.shape) {
        case Shape::Peaks: {
            float ridge = 1 - std::fabs(2 * Noise(u * 0.5f, s.seed + 9) - 1);
            h = 0.62f * std::pow(ridge, 1.6f) + 0.38f * Fbm(u, s.seed);
            break;
        }
        case Shape::Hills:
            h = Fbm(u * 0.7f, s.seed);
            break;
        case Shape::Mesas: {
            float n = Fbm(u * 0.6f, s.seed);
            h = 0.2f * n + 0.8f * SmoothStep(0.44f, 0.5f, n) * (0.8f + 0.2f * Noise(u * 3, s.seed + 4));
            break;
        }
    }
    return s.base + s.height * h;
}

const std::vector<Theme>& Themes() {
    static const std::vector<Theme> themes = {
        {"Dusk Valley", Color::RGB(27, 31, 75), Color::RGB(122, 59, 110), Color::RGB(242, 154, 91), false,
         Color::RGB(255, 226, 150), Color::RGB(255, 158, 94), {-8.f, 5.f}, 2.f, Color::RGB(170, 96, 132), 5,
         {{0.12f, 1.f, 7.f, 10.f, 3, Shape::Peaks, Color::RGB(112, 70, 124), Color::RGB(84, 54, 106)},
          {0.22f, 0.5f, 4.2f, 7.f, 5, Shape::Peaks, Color::RGB(80, 54, 106), Color::RGB(56, 40, 86)}},
         Color::RGB(242, 150, 110, 70),
         {},
         {{0.38f, 0.f, 3.2f, 6.f, 8, Shape::Hills, Color::RGB(52, 56, 96), Color::RGB(34, 38, 70)},
          {0.62f, -0.5f, 1.9f, 4.f, 13, Shape::Hills, Color::RGB(34, 62, 66), Color::RGB(20, 38, 44)}},
         Color::RGB(86, 128, 64), Color::RGB(140, 190, 92), Color::RGB(36, 52, 32), Color::RGB(60, 98, 48), true, false},
        {"Night City", Color::RGB(4, 6, 20), Color::RGB(16, 26, 62), Color::RGB(52, 66, 120), true,
         Color::RGB(232, 240, 255), Color::RGB(150, 180, 255), {11.f, 8.5f}, 1.4f, Color::RGB(30, 42, 82), 4,
         {},
         Color::RGB(70, 90, 160, 60),
         {{0.16f, 0.f, 3.f, 3.f, 9.5f, 31, Color::RGB(26, 34, 70), Color::RGB(96, 118, 200, 140), 0.2f},
          {0.42f, 0.f, 4.2f, 2.5f, 7.f, 37, Color::RGB(12, 16, 38), Color::RGB(255, 214, 120, 210), 0.3f}},
         {},
         Color::RGB(54, 58, 78), Color::RGB(104, 112, 146), Color::RGB(22, 23, 32), Color::RGB(230, 200, 90, 150),
         false, true},
        {"Red Mesa", Color::RGB(40, 104, 166), Color::RGB(128, 186, 216), Color::RGB(246, 220, 164), false,
         Color::RGB(255, 250, 226), Color::RGB(255, 236, 170), {9.f, 8.f}, 1.3f, Color::RGB(226, 240, 248), 6,
         {{0.12f, 0.5f, 6.5f, 12.f, 41, Shape::Mesas, Color::RGB(214, 154, 116), Color::RGB(192, 130, 96)}},
         Color::RGB(246, 220, 164, 90),
         {},
         {{0.35f, 0.f, 4.5f, 9.f, 47, Shape::Mesas, Color::RGB(166, 84, 56), Color::RGB(122, 60, 40)},
          {0.6f, -0.6f, 2.2f, 3.f, 53, Shape::Hills, Color::RGB(176, 110, 62), Color::RGB(130, 80, 46)}},
         Color::RGB(222, 166, 106), Color::RGB(240, 200, 142), Color::RGB(136, 88, 52), Color::RGB(150, 104, 64),
         false, false},
    };
    return themes;
}

const Theme& ThemeOf(int theme) {
    return Themes()[static_cast<std::size_t>(std::clamp(theme, 0, static_cast<int>(Themes().size()) - 1))];
}

// Ridge samples of a band, in band units: fine enough for a smooth outline at every zoom.
constexpr float kRidgeStep = 0.2f;
constexpr float kGroundSlot = 1.3f;  // one ground piece per slot
constexpr float kDeepSlot = 0.65f;   // one deep piece per slot
constexpr float kDeepTop = 3.f;      // the deep pieces lie from this depth down
constexpr float kLaneDepth = 1.7f, kLaneGap = 5.f;  // a road's lanes, one under the other
constexpr int kStars = 160;
constexpr float kSkyCell = 40.f;  // pixels between the grid lines in the sun's bright core
constexpr float kSkyRow = 80.f;   // pixels between the sky's rows, and grid lines in its outer glow
constexpr float kRidgeTolerance = 0.4f;  // pixels a ridge's outline may leave its samples by


struct Mesh {
    std::vector<Vec2>& pts;
    std::vector<Color>& cols;
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd) {
        pts.insert(pts.end(), {a, b, c, a, c, d});
        cols.insert(cols.end(), {ca, cb, cc, ca, cc, cd});
    }
    void Flush(Renderer& r) {
        if (!pts.empty()) r.FillTriangles(pts, cols);
        pts.clear();
        cols.clear();
    }
};

}  // namespace

// The haze along the horizon, laid over everything drawn before the cities and near bands: it
// rises from nothing `band` above the horizon line to its full strength on it, and fades to
// nothing at the screen's bottom. Laying a see-through colour over a stack of layers is the same
// as laying it over each layer's colour, so it is mixed into their colours instead of being drawn
// over them as a second full-width layer.
struct ArenaBackdrop::Haze {
    Color color;
    float line = 0, band = 1, bottom = 1;
    float At(float y) const {
        if (color.a <= 0 || y <= line - band) return 0;
        if (y <= line) return color.a * (y - (line - band)) / band;
        return color.a * Clamp01(1 - (y - line) / std::max(1.f, bottom - line));
    }
    Color Over(Color c, float y) const {
        float a = At(y);
        Color out = Color::Lerp(c, color, a);
        out.a = c.a;
        return out;
    }
};

int ArenaBackdrop::ThemeCount() { return static_cast<int>(Themes().size()); }
std::string ArenaBackdrop::ThemeName(int theme) { return ThemeOf(theme).name; }

std::size_t ArenaBackdrop::builtPieces() const {
    std::size_t n = ground_.size() + deepGround_.size() + stars_.size() + clouds_.size();
    for (const auto& s : ridges_) n += s.size();
    for (const auto& s : buildings_) n += s.size();
    return n;
}

void ArenaBackdrop::Draw(Renderer& r, const CameraView& v) {
    if (r.headless()) return;  // nobody sees it
    const Theme& t = ThemeOf(theme);
    if (!placed_) {
        placed_ = true;
        ridges_.resize(t.far.size() + t.near.size());
        buildings_.resize(t.cities.size());
        if (t.stars)
            for (int i = 0; i < kStars; ++i)
                stars_.push_back({{(Hash(i, 11) - 0.5f) * 120.f, 5.f + Hash(i, 12) * 26.f}, 1.2f + Hash(i, 13) * 2.f,
                                  Hash(i, 14) < 0.12f ? 3.f : 2.f});
        for (int i = 0; i < t.clouds; ++i) {
            Cloud c{0.15 + Hash(i, 21) * 0.2, (Hash(i, 22) - 0.5f) * 160.f, 4.8f + Hash(i, 23) * 2.7f,
                    1.4f + Hash(i, 24) * 1.8f, {}};
            for (int k = 0; k < 5; ++k) c.puffs[k] = (0.22f + 0.2f * Hash(i * 7 + k, 25)) * (k == 2 ? 1.35f : 1.f);
            clouds_.push_back(c);
        }
    }
    const Rect& vp = v.viewport;
    float left = vp.x, right = vp.x + vp.w, top = vp.y, bottom = vp.y + vp.h;
    Mesh m{pts_, cols_};
    float ppu = v.PixelsPerUnit();
    double now = World::Exists() ? World::Current().time.unscaledTime : 0.0;

    // Everything before the ground is hidden below the ground's top, which the ground covers
    // opaquely: it is clipped there.
    float cut = std::clamp(v.WorldToScreen({0, 0}).y, top, bottom);
    if (cut > top) {
        r.PushClip({left, top, vp.w, cut - top});
        Haze haze{t.haze, v.WorldToScreen(BandToWorld(v, {0, 3.f}, 0.2f)).y, 7.f * ppu, bottom};
        Vec2 sun = v.WorldToScreen(BandToWorld(v, t.sunPos, 0.04f));
        float sunRad = t.sunRadius * ppu;

        // Sky: deeper the higher the view climbs, with the sun's glow and the haze in its
        // colours; one opaque grid instead of a gradient under two see-through fans and a band.
        float climb = Clamp01((v.center.y - kRestCentre.y) / 30.f);
        Color skyTop = Color::Lerp(t.skyTop, Color::Black(), climb * 0.35f);
        Color skyMid = Color::Lerp(t.skyMid, t.skyTop, climb * 0.6f);
        Color skyLow = Color::Lerp(t.skyHorizon, t.skyMid, climb * 0.7f);
        float mid = top + vp.h * 0.5f;
        auto skyAt = [&](Vec2 p) {
            Color c = p.y < mid ? Color::Lerp(skyTop, skyMid, (p.y - top) / (mid - top))
                                : Color::Lerp(skyMid, skyLow, (p.y - mid) / (bottom - mid));
            if (sunRad > 0) {
                float d = (p - sun).Length();
                c = Color::Lerp(c, t.sunGlow, 0.35f * std::max(0.f, 1 - d / (sunRad * 4.5f)));
                c = Color::Lerp(c, t.sunGlow, 0.55f * std::max(0.f, 1 - d / (sunRad * 1.8f)));
            }
            return haze.Over(c.WithAlpha(1), p.y);
        };
        // Away from the sun's glow the sky's colour changes only downwards, and straight between
        // the gradient's middle and the haze's edges: full-width rows, one every kSkyRow and at
        // those lines. Where the glow reaches, a grid: finer within its bright core. Lines also
        // run where the glow ends and where its core ends, so rows of either kind meet on colours
        // they share.
        // Below the lowest point of the first band's ridge the bands cover the sky, one down to
        // the next and the last to the ground: the sky stops there.
        float skyBottom = cut;
        if (!t.far.empty()) skyBottom = std::min(cut, std::ceil(RidgeLowest(v, 0)) + 1.f);
        std::vector<float> ys, glowXs;
        for (float y = top; y < skyBottom; y += kSkyRow) ys.push_back(y);
        ys.push_back(skyBottom);
        for (float y : {mid, haze.line - haze.band, haze.line}) ys.push_back(y);
        float glow = sunRad * 4.5f, core = sunRad * 1.8f;
        auto lines = [](std::vector<float>& out, float centre, float inner, float outer) {
            out.push_back(centre);
            for (float d : {inner, outer}) {
                out.push_back(centre - d);
                out.push_back(centre + d);
            }
            for (float d = kSkyCell; d < inner; d += kSkyCell) {
                out.push_back(centre - d);
                out.push_back(centre + d);
            }
            for (float d = inner + kSkyRow; d < outer; d += kSkyRow) {
                out.push_back(centre - d);
                out.push_back(centre + d);
            }
        };
        if (sunRad > 0) {
            lines(ys, sun.y, core, glow);
            lines(glowXs, sun.x, core, glow);
        }
        auto tidy = [](std::vector<float>& v, float lo, float hi) {
            std::erase_if(v, [&](float x) { return !(x > lo && x < hi); });
            v.push_back(lo);
            v.push_back(hi);
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return b - a < 0.5f; }), v.end());
        };
        tidy(ys, top, skyBottom);
        tidy(glowXs, left, right);
        const std::vector<float> plainXs{left, right};
        std::vector<Color> row0, row1;
        for (std::size_t j = 1; j < ys.size(); ++j) {
            float y0 = ys[j - 1], y1 = ys[j];
            bool glowing = sunRad > 0 && y1 > sun.y - glow && y0 < sun.y + glow;
            const std::vector<float>& xs = glowing ? glowXs : plainXs;
            row0.resize(xs.size());
            row1.resize(xs.size());
            for (std::size_t i = 0; i < xs.size(); ++i) {
                row0[i] = skyAt({xs[i], y0});
                row1[i] = skyAt({xs[i], y1});
            }
            for (std::size_t i = 1; i < xs.size(); ++i)
                m.Quad({xs[i - 1], y0}, {xs[i], y0}, {xs[i], y1}, {xs[i - 1], y1}, row0[i - 1], row0[i], row1[i],
                       row1[i - 1]);
        }
        m.Flush(r);

        for (std::size_t i = 0; i < stars_.size(); ++i) {
            const Star& s = stars_[i];
            Vec2 p = v.WorldToScreen(BandToWorld(v, s.pos, 0.03f));
            if (p.x < left || p.x > right || p.y < top || p.y > cut) continue;
            float tw = 0.55f + 0.45f * std::sin(static_cast<float>(now) * s.speed + static_cast<float>(i));
            r.FillRect({p.x, p.y, s.size, s.size}, haze.Over(Color::RGB(230, 236, 255).WithAlpha(0.35f + 0.6f * tw), p.y));
        }
        if (sunRad > 0 && sun.x + sunRad > left && sun.x - sunRad < right && sun.y + sunRad > top && sun.y - sunRad < cut)
            r.FillCircle(sun, sunRad, haze.Over(t.sun, sun.y));
        for (const Cloud& cl : clouds_) {
            // A row of puffs whose bottoms line up, drifting slowly.
            float drift = static_cast<float>(std::fmod(now * cl.speed, 160.0));
            Vec2 p{std::fmod(cl.start + drift + 80.f, 160.f) - 80.f, cl.y};
            Vec2 c = v.WorldToScreen(BandToWorld(v, p, 0.08f));
            float w = cl.width * ppu;
            if (c.x + w * 1.5f < left || c.x - w * 1.5f > right || c.y < top || c.y - w * 1.2f > cut) continue;
            // Solid colour, so the puffs merge into one shape.
            for (int k = 0; k < 5; ++k) {
                float ox = (static_cast<float>(k) - 2.f) * w * 0.36f;
                float rr = w * cl.puffs[k];
                if (c.x + ox + rr > left && c.x + ox - rr < right && c.y > top && c.y - 2 * rr < cut)
                    r.FillCircle({c.x + ox, c.y - rr}, rr, haze.Over(t.cloud, c.y - rr));
            }
            if (c.x + w * 0.72f > left && c.x - w * 0.72f < right && c.y - w * 0.2f < cut)
                r.FillRect({c.x - w * 0.72f, c.y - w * 0.2f, w * 1.44f, w * 0.2f}, haze.Over(t.cloud, c.y - w * 0.1f));
        }

        for (std::size_t i = 0; i < t.far.size(); ++i) DrawSilhouette(r, v, i, &haze);
        for (std::size_t i = 0; i < t.cities.size(); ++i) DrawCity(r, v, i, now);
        for (std::size_t i = 0; i < t.near.size(); ++i) DrawSilhouette(r, v, t.far.size() + i, nullptr);
        r.PopClip();
    }
    DrawGround(r, v);
}

float ArenaBackdrop::RidgeLowest(const CameraView& v, std::size_t layer) {
    const Theme& t = ThemeOf(theme);
    const Silhouette& s = layer < t.far.size() ? t.far[layer] : t.near[layer - t.far.size()];
    const Rect& vp = v.viewport;
    float l = WorldXToBand(v, v.ScreenToWorld({vp.x, 0}).x, s.parallax);
    float rt = WorldXToBand(v, v.ScreenToWorld({vp.x + vp.w, 0}).x, s.parallax);
    int first = static_cast<int>(std::floor(l / kRidgeStep)), last = static_cast<int>(std::ceil(rt / kRidgeStep));
    float lowest = vp.y;
    for (int i = first; i <= last; ++i) {
        float h = ridges_[layer].At(i, [&](int k) { return SilhouetteHeight(s, static_cast<float>(k) * kRidgeStep); });
        lowest = std::max(lowest, v.WorldToScreen(BandToWorld(v, {static_cast<float>(i) * kRidgeStep, h}, s.parallax)).y);
    }
    return lowest;
}

void ArenaBackdrop::DrawSilhouette(Renderer& r, const CameraView& v, std::size_t layer, const Haze* haze) {
    const Theme& t = ThemeOf(theme);
    const Silhouette& s = layer < t.far.size() ? t.far[layer] : t.near[layer - t.far.size()];
    Strip<float>& ridge = ridges_[layer];
    const Rect& vp = v.viewport;
    float bottom = vp.y + vp.h;
    float hidden = std::min(bottom, v.WorldToScreen({0, 0}).y);  // under the ground
    float l = WorldXToBand(v, v.ScreenToWorld({vp.x, 0}).x, s.parallax);
    float rt = WorldXToBand(v, v.ScreenToWorld({vp.x + vp.w, 0}).x, s.parallax);
    int first = static_cast<int>(std::floor(l / kRidgeStep)), last = static_cast<int>(std::ceil(rt / kRidgeStep));
    Mesh m{pts_, cols_};
    // A column from the ridge down runs from the top colour to the bottom one at the screen's
    // bottom; under the haze it is cut where the haze bends (its colours are mixed in there) and
    // it stops at the ground.
    float rungs[3] = {hidden, hidden, hidden};
    if (haze && haze->color.a > 0) {
        rungs[0] = std::min(hidden, haze->line - haze->band);
        rungs[1] = std::min(hidden, haze->line);
    }
    auto colour = [&](float ridgeY, float y) {
        Color c = Color::Lerp(s.top, s.bottom, bottom > ridgeY ? (y - ridgeY) / (bottom - ridgeY) : 0.f);
        return haze ? haze->Over(c, y) : c;
    };
    // The band drawn next over this one, when nothing lies between: below its ridge this one is
    // hidden, so a column stops at the lowest point of that ridge over the column's width.
    std::size_t front = layer + 1;
    bool covered = front < t.far.size() + t.near.size() && (front != t.far.size() || t.cities.empty());
    const Silhouette* fs = covered ? (front < t.far.size() ? &t.far[front] : &t.near[front - t.far.size()]) : nullptr;
    auto frontY = [&](int j) {
        float h = ridges_[front].At(j, [&](int k) { return SilhouetteHeight(*fs, static_cast<float>(k) * kRidgeStep); });
        return std::min(v.WorldToScreen(BandToWorld(v, {static_cast<float>(j) * kRidgeStep, h}, fs->parallax)).y, bottom);
    };
    // Screen x of the front band's sample j is x0 + j * dx.
    float fx0 = 0, fdx = 1;
    if (fs) {
        fx0 = v.WorldToScreen(BandToWorld(v, {0, 0}, fs->parallax)).x;
        fdx = v.WorldToScreen(BandToWorld(v, {kRidgeStep, 0}, fs->parallax)).x - fx0;
    }
    auto columnBottom = [&](float xa, float xb) {
        if (!fs || fdx <= 0) return hidden;
        int j0 = static_cast<int>(std::floor((xa - fx0) / fdx)), j1 = static_cast<int>(std::ceil((xb - fx0) / fdx));
        float y = frontY(j0);
        for (int j = j0 + 1; j <= j1; ++j) y = std::max(y, frontY(j));
        return std::min(hidden, y + 1.f);
    };
    // The ridge on the screen, without the samples that lie on a straight line with the kept ones
    // within a fraction of a pixel: each kept stretch is one column.
    std::vector<Vec2>& outline = ridgeScratch_;
    outline.clear();
    for (int i = first; i <= last; ++i) {
        float lx = static_cast<float>(i) * kRidgeStep;
        float h = ridge.At(i, [&](int k) { return SilhouetteHeight(s, static_cast<float>(k) * kRidgeStep); });
        Vec2 p = v.WorldToScreen(BandToWorld(v, {lx, h}, s.parallax));
        p.y = std::min(p.y, bottom);
        outline.push_back(p);
    }
    std::vector<Vec2>& kept = ridgeKept_;
    kept.clear();
    for (std::size_t i = 0, anchor = 0; i < outline.size(); ++i) {
        if (i == 0 || i + 1 == outline.size()) {
            kept.push_back(outline[i]);
            anchor = i;
            continue;
        }
        // outline[i] may go when every sample after the anchor up to it lies near anchor -> i + 1.
        Vec2 a = outline[anchor], b = outline[i + 1];
        bool flat = true;
        for (std::size_t k = anchor + 1; k <= i && flat; ++k) {
            float t = (outline[k].x - a.x) / std::max(b.x - a.x, 1e-4f);
            flat = std::fabs(a.y + (b.y - a.y) * t - outline[k].y) <= kRidgeTolerance;
        }
        if (flat) continue;
        kept.push_back(outline[i]);
        anchor = i;
    }
    Vec2 prev{0, 0};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        Vec2 p = kept[i];
        float stop = i > 0 ? columnBottom(prev.x, p.x) : hidden;
        if (i > 0 && std::min(prev.y, p.y) < stop) {
            float y0a = prev.y, y1a = p.y;  // the upper edge of the piece on either side
            for (float rung : rungs) {
                rung = std::min(rung, stop);
                float y0b = std::max(rung, prev.y), y1b = std::max(rung, p.y);
                if (y0b > y0a || y1b > y1a)
                    m.Quad({prev.x, y0a}, {p.x, y1a}, {p.x, y1b}, {prev.x, y0b}, colour(prev.y, y0a), colour(p.y, y1a),
                           colour(p.y, y1b), colour(prev.y, y0b));
                y0a = y0b;
                y1a = y1b;
            }
        }
        prev = p;
    }
    m.Flush(r);
}

void ArenaBackdrop::DrawCity(Renderer& r, const CameraView& v, std::size_t city, double now) {
    const City& c = ThemeOf(theme).cities[city];
    const Rect& vp = v.viewport;
    float bottom = vp.y + vp.h;
    float ppu = v.PixelsPerUnit();
    float l = WorldXToBand(v, v.ScreenToWorld({vp.x, 0}).x, c.parallax);
    float rt = WorldXToBand(v, v.ScreenToWorld({vp.x + vp.w, 0}).x, c.parallax);
    int first = static_cast<int>(std::floor(l / c.slot)) - 1, last = static_cast<int>(std::ceil(rt / c.slot)) + 1;
    auto build = [&c](int i) {
        Building b;
        b.w = c.slot * (0.62f + 0.34f * Hash(i, c.seed));
        b.h = c.minHeight + (c.maxHeight - c.minHeight) * std::pow(Hash(i, c.seed + 1), 1.4f);
        b.x = static_cast<float>(i) * c.slot + (c.slot - b.w) * Hash(i, c.seed + 2);
        b.mast = Hash(i, c.seed + 3) < 0.3f;
        int cols = static_cast<int>((b.w - 0.5f) / 0.75f), rows = static_cast<int>((b.h - 0.8f) / 0.95f);
        for (int cx = 0; cx < cols; ++cx)
            for (int cy = 0; cy < rows; ++cy)
                if (Hash(i * 977 + cx * 31 + cy, c.seed + 5) < c.lit)
                    b.windows.push_back({b.x + 0.4f + static_cast<float>(cx) * 0.75f,
                                         c.base + b.h - 0.6f - static_cast<float>(cy) * 0.95f});
        return b;
    };
    float ww = 0.32f * ppu, wh = 0.42f * ppu;
    float hidden = std::min(bottom, v.WorldToScreen({0, 0}).y);  // under the ground
    for (int i = first; i <= last; ++i) {
        const Building& b = buildings_[city].At(i, build);
        Vec2 a = v.WorldToScreen(BandToWorld(v, {b.x, c.base + b.h}, c.parallax));
        Vec2 e = v.WorldToScreen(BandToWorld(v, {b.x + b.w, c.base}, c.parallax));
        if (e.x < vp.x || a.x > vp.x + vp.w || a.y - 0.9f * ppu - 2.5f >= hidden) continue;
        if (a.y < hidden) r.FillRect({a.x, a.y, e.x - a.x, bottom - a.y}, c.body);
        float mx = a.x + (e.x - a.x) * 0.5f;
        if (b.mast && mx + 2.5f > vp.x && mx - 2.5f < vp.x + vp.w && a.y + 2.5f > vp.y) {  // a mast on some roofs
            r.FillRect({mx - 1.f, a.y - 0.9f * ppu, 2.f, 0.9f * ppu}, c.body);
            float blink = std::sin(static_cast<float>(now) * 3.f + static_cast<float>(i)) > 0.2f ? 1.f : 0.25f;
            r.FillCircle({mx, a.y - 0.9f * ppu}, 2.5f, Color::RGB(255, 80, 80).WithAlpha(blink));
        }
        for (Vec2 w : b.windows) {
            Vec2 p = v.WorldToScreen(BandToWorld(v, w, c.parallax));
            if (p.y >= hidden || p.y + wh < vp.y || p.x + ww < vp.x || p.x > vp.x + vp.w) continue;
            r.FillRect({p.x, p.y, ww, wh}, c.window);
        }
    }
}

void ArenaBackdrop::DrawGround(Renderer& r, const CameraView& v) {
    const Theme& t = ThemeOf(theme);
    const Rect& vp = v.viewport;
    float left = vp.x, right = vp.x + vp.w, bottom = vp.y + vp.h;
    float ppu = v.PixelsPerUnit();
    float gy = v.WorldToScreen({0, 0}).y;
    if (gy > bottom) return;
    Mesh m{pts_, cols_};
    float top = vp.y;
    float deep = std::min(bottom, gy + 9.f * ppu);
    if (deep > top)
        m.Quad({left, gy}, {right, gy}, {right, deep}, {left, deep}, t.groundTop, t.groundTop, t.groundBottom,
               t.groundBottom);
    if (deep < bottom)
        m.Quad({left, deep}, {right, deep}, {right, bottom}, {left, bottom}, t.groundBottom, t.groundBottom,
               t.groundBottom, t.groundBottom);
    // The lit edge and a soft shade under it.
    float lip = 0.22f * ppu;
    if (gy + lip > top)
        m.Quad({left, gy}, {right, gy}, {right, gy + lip}, {left, gy + lip}, t.groundLip, t.groundLip, t.groundLip,
               t.groundLip);
    Color shade = t.groundBottom.WithAlpha(0.45f);
    if (gy + lip * 4 > top)
        m.Quad({left, gy + lip}, {right, gy + lip}, {right, gy + lip * 4}, {left, gy + lip * 4}, shade, shade,
               shade.WithAlpha(0), shade.WithAlpha(0));
    m.Flush(r);

    float wl = v.ScreenToWorld({left, 0}).x, wr = v.ScreenToWorld({right, 0}).x;
    if (t.road) {
        // Lanes, one under the other, down to the pattern's depth.
        for (float depth = kLaneDepth; depth < kGroundDepth; depth += kLaneGap) {
            float lane = v.WorldToScreen({0, -depth}).y;
            if (lane > bottom) break;
            if (lane + 0.16f * ppu < top) continue;
            for (int i = static_cast<int>(std::floor(wl / 4.f)) - 1; i <= static_cast<int>(std::ceil(wr / 4.f)); ++i) {
                Vec2 a = v.WorldToScreen({static_cast<float>(i) * 4.f, 0});
                if (a.x + 2.f * ppu < left || a.x > right) continue;
                r.FillRect({a.x, lane, 2.f * ppu, 0.16f * ppu}, t.detail);
            }
        }
        return;
    }
    auto build = [&t](int i) {
        GroundPiece g{GroundPiece::None, (static_cast<float>(i) + Hash(i, 61)) * kGroundSlot, 0, 0};
        float kind = Hash(i, 62);
        if (t.grass && kind < 0.55f) {
            g.kind = GroundPiece::Grass;
            g.a = 0.25f + 0.35f * Hash(i, 63);
        } else if (kind < 0.8f) {
            // Pebbles and cracks lower in the ground.
            g.kind = GroundPiece::Pebble;
            g.a = 0.6f + 2.4f * Hash(i, 64);
            g.b = 0.12f + 0.22f * Hash(i, 65);
        } else if (!t.grass) {
            g.kind = GroundPiece::Crack;
            g.a = 0.4f + 1.5f * Hash(i, 66);
            g.b = 0.6f + Hash(i, 67);
        }
        return g;
    };
    // Under those, down to the pattern's depth: pebbles, and cracks where no grass grows.
    auto buildDeep = [&t](int i) {
        GroundPiece g{GroundPiece::Pebble, (static_cast<float>(i) + Hash(i, 71)) * kDeepSlot, 0, 0};
        g.a = kDeepTop + (kGroundDepth - kDeepTop) * Hash(i, 72);
        if (!t.grass && Hash(i, 73) < 0.3f) {
            g.kind = GroundPiece::Crack;
            g.b = 0.6f + Hash(i, 74);
        } else {
            g.b = 0.12f + 0.24f * Hash(i, 75);
        }
        return g;
    };
    auto draw = [&](const GroundPiece& g) {
        Vec2 p = v.WorldToScreen({g.x, 0});
        switch (g.kind) {
            case GroundPiece::Grass: {
                float hgt = g.a * ppu;
                if (p.y - hgt > bottom || p.y + 1 < top) break;
                for (int k = -1; k <= 1; ++k) {
                    float bx = p.x + static_cast<float>(k) * 0.12f * ppu;
                    if (bx + 0.1f * ppu < left || bx - 0.1f * ppu > right) continue;
                    m.pts.insert(m.pts.end(), {{bx - 0.06f * ppu, p.y + 1}, {bx + 0.06f * ppu, p.y + 1},
                                               {bx + static_cast<float>(k) * 0.1f * ppu, p.y - hgt * (k == 0 ? 1.f : 0.7f)}});
                    m.cols.insert(m.cols.end(), {t.detail, t.detail, t.groundLip});
                }
                break;
            }
            case GroundPiece::Pebble:
                if (p.x + g.b * ppu > left && p.x - g.b * ppu < right && p.y + (g.a + g.b) * ppu > top &&
                    p.y + (g.a - g.b) * ppu < bottom)
                    r.FillCircle({p.x, p.y + g.a * ppu}, g.b * ppu, t.detail);
                break;
            case GroundPiece::Crack:
                if (p.x + g.b * ppu > left && p.x < right && p.y + g.a * ppu + 2.f > top && p.y + g.a * ppu < bottom)
                    r.FillRect({p.x, p.y + g.a * ppu, g.b * ppu, 2.f}, t.detail);
                break;
            case GroundPiece::None:
                break;
        }
    };
    int first = static_cast<int>(std::floor(wl / kGroundSlot)) - 1, last = static_cast<int>(std::ceil(wr / kGroundSlot)) + 1;
    for (int i = first; i <= last; ++i) draw(ground_.At(i, build));
    first = static_cast<int>(std::floor(wl / kDeepSlot)) - 1, last = static_cast<int>(std::ceil(wr / kDeepSlot)) + 1;
    for (int i = first; i <= last; ++i) draw(deepGround_.At(i, buildDeep));
    m.Flush(r);
}
