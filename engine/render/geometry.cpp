/*
 * Works on 2D outlines given as closed point lists, where the last point joins the first:
 * measuring, simplifying, triangulating, clipping, hashing and turning them into coverage masks.
 * The functions keep no state between calls. Most of the tests rest on the signed area from Cross,
 * whose sign gives the turn direction, so winding matters throughout. Triangulate brings either
 * winding to counter-clockwise before it starts, while the rasterizer fills both alike.
 */
#include "engine/render/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ae {

// Shoelace sum, signed by winding: (0,0), (1,0), (1,1), (0,1) gives 1 and the reverse order gives
// -1. Doubles limit the loss when large products cancel, and an empty list gives 0.
float PolygonArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return static_cast<float>(a * 0.5);
}

// Twice the signed area of triangle abc: positive when a, b, c run counter-clockwise with y up,
// zero when they lie on one line.
static float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool IsConvex(const std::vector<Vec2>& p) {
    std::size_t n = p.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        // Nearly straight corners have no reliable sign, so they are skipped; an outline made only
        // of them ends with sign 0 and is not convex.
        if (std::fabs(c) < 1e-6f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

static bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle (positive cross); points on an edge count as inside.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping: cuts off a convex corner that holds no other vertex, again and again until three
// points remain. Returns indices into points, three per counter-clockwise triangle, or nothing for
// fewer than three points or almost no area.
std::vector<int> Triangulate(const std::vector<Vec2>& points) {
    std::vector<int> out;
    int n = static_cast<int>(points.size());
    if (n < 3) return out;
    float area = PolygonArea(points);
    if (std::fabs(area) < 1e-6f) return out;
    // Work on a counter-clockwise index list.
    std::vector<int> idx(static_cast<std::size_t>(n));
    // A clockwise outline is walked backwards: four points become 3, 2, 1, 0.
    for (int i = 0; i < n; ++i) idx[static_cast<std::size_t>(i)] = area > 0 ? i : n - 1 - i;
    out.reserve(static_cast<std::size_t>(n - 2) * 3);
    int guard = 0;
    std::size_t i = 0;
    // A pass either removes a point or moves to the next corner. The n * n limit ends the loop
    // when a full round finds no ear, which would otherwise repeat forever.
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        std::size_t m = idx.size();
        std::size_t ip = (i + m - 1) % m, in = (i + 1) % m;
        Vec2 a = points[static_cast<std::size_t>(idx[ip])];
        Vec2 b = points[static_cast<std::size_t>(idx[i])];
        Vec2 c = points[static_cast<std::size_t>(idx[in])];
        float turn = Cross(a, b, c);
        if (std::fabs(turn) <= 1e-6f) {  // a repeated or straight-through point adds nothing
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            // After the erase, i already names the following point; it wraps only when the last
            // one was removed.
            if (i >= idx.size()) i = 0;
            continue;
        }
        // The list is counter-clockwise, so a positive turn is a convex corner, the only kind that
        // can be an ear.
        bool ear = turn > 0;
        for (std::size_t k = 0; ear && k < m; ++k) {
            if (k == ip || k == i || k == in) continue;
            Vec2 q = points[static_cast<std::size_t>(idx[k])];
            // Compared by position, not index: points on an edge count as inside, so a repeated
            // vertex lying on a corner would otherwise block the ear.
            if (q == a || q == b || q == c) continue;
            if (InTriangle(q, a, b, c)) ear = false;
        }
        if (ear) {
            out.push_back(idx[ip]);
            out.push_back(idx[i]);
            out.push_back(idx[in]);
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            if (i >= idx.size()) i = 0;
        } else {
            i = (i + 1) % m;
        }
    }
    if (idx.size() == 3 && std::fabs(Cross(points[static_cast<std::size_t>(idx[0])], points[static_cast<std::size_t>(idx[1])],
                                          points[static_cast<std::size_t>(idx[2])])) > 1e-6f) {
        out.push_back(idx[0]);
        out.push_back(idx[1]);
        out.push_back(idx[2]);
    }
    // A self-intersecting outline can leave no ear: draw what was found.
    return out;
}

// Distance to the endless line through a and b: the cross product is base times height, so for a
// (0,0), b (4,0), p (1,3) it is 12 / 4 = 3. Coinciding a and b fall back to point distance.
static float DistanceToLine(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float len = d.Length();
    if (len < 1e-6f) return (p - a).Length();
    return std::fabs(Cross(a, b, p)) / len;
}

// Greedy simplification that always keeps p[0], except that p comes back whole when too little
// would remain. out must be a different vector from p, because it is cleared before p is read.
void DropFlatPoints(const std::vector<Vec2>& p, float tolerance, std::vector<Vec2>& out) {
    out.clear();
    std::size_t n = p.size();
    // Written as a negation so that a NaN tolerance also copies the outline unchanged.
    if (n <= 3 || !(tolerance > 0)) {
        out = p;
        return;
    }
    std::size_t anchor = 0;
    out.push_back(p[0]);
    for (std::size_t i = 1; i < n; ++i) {
        // p[i] may go when every point after the anchor up to it stays near anchor -> p[i + 1].
        Vec2 a = p[anchor], b = p[(i + 1) % n];
        bool flat = true;
        // Points already dropped are tested again against each new chord; checking only the newest
        // would let a gentle curve drift beyond the tolerance.
        for (std::size_t k = anchor + 1; k <= i && flat; ++k) flat = DistanceToLine(p[k], a, b) <= tolerance;
        if (flat) continue;
        out.push_back(p[i]);
        anchor = i;
    }
    if (out.size() < 3) out = p;
}

int ArcSegments(float radius, float degrees) {
    // Segments grow with the square root of the radius: radius 16 gives 24 for a full circle, so a
    // 90 degree arc gets 6. The upper limit of 96 is reached at radius 256.
    int full = static_cast<int>(std::ceil(std::sqrt(std::max(radius, 1.f)) * 6.f));
    full = std::clamp(full, 12, 96);
    return std::max(2, static_cast<int>(std::ceil(full * std::fabs(degrees) / 360.f)));
}

std::vector<Vec2> RoundedRectPoints(const Rect& r, float radius, int seg) {
    std::vector<Vec2> pts;
    // Beyond half the shorter side, opposite corner arcs would overlap.
    radius = std::min(radius, std::min(r.w, r.h) * 0.5f);
    // The seg test also keeps the angle step below from dividing by zero.
    if (radius <= 0.01f || seg < 1) {
        pts = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        return pts;
    }
    // Corner centres clockwise on screen: top-right, bottom-right, bottom-left, top-left.
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    // Angles are in degrees with y downwards, so -90 points up and the first arc starts on the top
    // edge.
    const float start[4] = {-90.f, 0.f, 90.f, 180.f};
    pts.reserve(static_cast<std::size_t>(4 * (seg + 1)));
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= seg; ++s) {
            // Both ends of the quarter turn are included: seg 2 gives -90, -45 and 0 for the first
            // corner, so the outline has 4 * (seg + 1) points.
            float a = (start[c] + 90.f * static_cast<float>(s) / static_cast<float>(seg)) * kDeg2Rad;
            pts.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
        }
    return pts;
}

// Area of the part of the triangle inside clip, whatever the winding. Bounding boxes settle the
// fully outside and fully inside cases before any clipping: (0,0), (4,0), (0,4) against a 2 by 2
// clip at the origin gives 4 of its 8.
float ClippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, const Rect& clip) {
    if (clip.w <= 0 || clip.h <= 0) return 0;
    float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
    float lx = std::min({a.x, b.x, c.x}), hx = std::max({a.x, b.x, c.x});
    float ly = std::min({a.y, b.y, c.y}), hy = std::max({a.y, b.y, c.y});
    if (hx <= x0 || lx >= x1 || hy <= y0 || ly >= y1) return 0;
    if (lx >= x0 && hx <= x1 && ly >= y0 && hy <= y1) return std::fabs(Cross(a, b, c)) * 0.5f;
    // Sutherland-Hodgman against the four sides; a triangle gains at most one point per side.
    Vec2 buf[2][8] = {{a, b, c}};
    int n = 3, cur = 0;
    // Each call reads one buffer, writes the other and swaps them. Three points plus one per side
    // make at most seven, which fits the eight slots.
    auto side = [&](auto inside, auto cut) {
        const Vec2* in = buf[cur];
        Vec2* out = buf[1 - cur];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            Vec2 p = in[i], q = in[(i + 1) % n];
            bool pi = inside(p), qi = inside(q);
            if (pi) out[m++] = p;
            // A cut is made only when p and q lie on different sides, so they differ in that
            // coordinate and atX and atY never divide by zero.
            if (pi != qi) out[m++] = cut(p, q);
        }
        n = m;
        cur = 1 - cur;
    };
    auto atX = [](Vec2 p, Vec2 q, float x) { return Vec2{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    auto atY = [](Vec2 p, Vec2 q, float y) { return Vec2{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    side([&](Vec2 p) { return p.x >= x0; }, [&](Vec2 p, Vec2 q) { return atX(p, q, x0); });
    side([&](Vec2 p) { return p.x <= x1; }, [&](Vec2 p, Vec2 q) { return atX(p, q, x1); });
    side([&](Vec2 p) { return p.y >= y0; }, [&](Vec2 p, Vec2 q) { return atY(p, q, y0); });
    side([&](Vec2 p) { return p.y <= y1; }, [&](Vec2 p, Vec2 q) { return atY(p, q, y1); });
    double area = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 p = buf[cur][i], q = buf[cur][(i + 1) % n];
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    return static_cast<float>(std::fabs(area) * 0.5);
}

// Hashes the exact float bits in order, so the same shape started at another point, or 0 against
// -0, normally gets another key. Relies on Vec2 being two packed floats.
std::uint64_t OutlineKey(const std::vector<Vec2>& points) {
    std::uint64_t h = 1469598103934665603ull ^ points.size();
    for (const Vec2& p : points) {
        std::uint32_t bits[2];
        std::memcpy(bits, &p, sizeof bits);
        for (std::uint32_t b : bits) {
            h ^= b;
            h *= 1099511628211ull;
        }
    }
    // Zero is never returned, which leaves it free to mean no key.
    return h ? h : 1;
}

// Fills out with w * h coverage bytes, row by row, using eight sample lines per pixel row and
// exact horizontal coverage along each line. toRaster maps the points into pixel units first.
void RasterizeCoverage(const std::vector<Vec2>& points, const Affine& toRaster, int w, int h,
                       std::vector<std::uint8_t>& out) {
    // Sized and zeroed before the early return, so a degenerate outline still gives a blank mask.
    out.assign(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)), 0);
    std::size_t n = points.size();
    if (n < 3 || w <= 0 || h <= 0) return;
    std::vector<Vec2> p(n);
    for (std::size_t i = 0; i < n; ++i) p[i] = toRaster.Apply(points[i]);
    constexpr int kLines = 8;
    constexpr float kWeight = 1.f / kLines;
    std::vector<float> acc(static_cast<std::size_t>(w));
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> xs;
    // Adds the part of [x0, x1) on this line to the pixels it crosses.
    auto span = [&](float x0, float x1) {
        x0 = std::max(x0, 0.f);
        x1 = std::min(x1, static_cast<float>(w));
        if (!(x1 > x0)) return;
        int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
        if (i0 == i1) {
            acc[static_cast<std::size_t>(i0)] += (x1 - x0) * kWeight;
            return;
        }
        // A span from 1.25 to 3.5 gives pixel 1 0.75 of the line's weight, pixel 2 all of it and
        // pixel 3 0.5.
        acc[static_cast<std::size_t>(i0)] += (static_cast<float>(i0 + 1) - x0) * kWeight;
        for (int i = i0 + 1; i < i1; ++i) acc[static_cast<std::size_t>(i)] += kWeight;
        // A span reaching the right border has i1 equal to w, one past the last pixel.
        if (i1 < w) acc[static_cast<std::size_t>(i1)] += (x1 - static_cast<float>(i1)) * kWeight;
    };
    float lo = p[0].y, hi = p[0].y;
    for (const Vec2& q : p) {
        lo = std::min(lo, q.y);
        hi = std::max(hi, q.y);
    }
    int y0 = std::clamp(static_cast<int>(std::floor(lo)), 0, h), y1 = std::clamp(static_cast<int>(std::ceil(hi)), 0, h);
    for (int y = y0; y < y1; ++y) {
        std::fill(acc.begin(), acc.end(), 0.f);
        for (int k = 0; k < kLines; ++k) {
            // Lines run through the middle of each eighth: 0.0625, 0.1875 and so on below the
            // row's top.
            float sy = static_cast<float>(y) + (static_cast<float>(k) + 0.5f) * kWeight;
            xs.clear();
            for (std::size_t i = 0; i < n; ++i) {
                Vec2 a = p[i], b = p[(i + 1) % n];
                // A point exactly on the line belongs to one side only, so a vertex shared by two
                // edges is not counted twice. Horizontal edges drop out here, which keeps the
                // division below from meeting zero.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                xs.push_back({a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
            }
            std::sort(xs.begin(), xs.end(), [](const Crossing& u, const Crossing& v) { return u.x < v.x; });
            int wind = 0;
            float start = 0;
            for (const Crossing& c : xs) {  // non-zero winding: either direction fills
                int before = wind;
                wind += c.dir;
                if (before == 0 && wind != 0) start = c.x;
                if (before != 0 && wind == 0) span(start, c.x);
            }
        }
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        // Four fully covered lines of eight sum to 0.5, stored as 128. The clamp absorbs rounding
        // in the sums before the cast to a byte.
        for (int x = 0; x < w; ++x)
            row[x] = static_cast<std::uint8_t>(std::lround(std::clamp(acc[static_cast<std::size_t>(x)], 0.f, 1.f) * 255.f));
    }
}

}  // namespace ae
