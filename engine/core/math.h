/*
 * Plain value types for points, transforms, colours and screen rectangles, with free helpers for
 * scalars. Vec2 is what the others work on: Affine maps points and directions, and Rect tests
 * points. Angles are given in degrees and turned into radians just before the trigonometry. The
 * functions keep no state and report no errors; degenerate input gets a fixed answer, such as a
 * zero vector or the identity.
 */
#pragma once
// Small 2D math types shared by the whole engine.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ae {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
    // A vector no longer than 0.00001 gives zero, which avoids dividing by a length near zero.
    // Callers that need a direction must handle that result.
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{0, 0};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: 0 gives a, 1 gives b, and 2 goes as far again past b.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Right() { return {1, 0}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return {v.x * s, v.y * s}; }

// With y up, positive degrees turn counter-clockwise: (1, 0) by 90 gives about (0, 1).
inline Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, since a direction or an offset has no position.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The other transform's offset passes through this one's linear part before this offset is
    // added. Scaling by 2 with offset (10, 0), times a plain move by (1, 0), sends the origin to
    // (12, 0).
    Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Det() const { return a * d - b * c; }
    // The inverse; the identity for a transform that flattens the plane.
    Affine Inverse() const {
        float det = Det();
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset has to be undone in the inverted axes, hence the inverse linear part applied
        // to (tx, ty) and negated.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The most it stretches a length (the larger singular value).
    float MaxStretch() const {
        // p is the sum of the squared singular values and q their product, up to sign. For a scale
        // of (3, 2), p is 13 and q is 6, so the inner root is 5 and the result is sqrt(9) = 3. The
        // max keeps rounding from putting a negative number under the root.
        float p = a * a + b * b + c * c + d * d, q = Det();
        return std::sqrt(0.5f * (p + std::sqrt(std::max(0.f, p * p - 4 * q * q))));
    }
    bool operator==(const Affine&) const = default;
    // Translate, then rotate (degrees), then scale.
    static Affine TRS(Vec2 t, float degrees, Vec2 s) {
        // Seen from a point, the scale acts first and the translation last: t (5, 0), 90 degrees
        // and s (2, 1) send (1, 0) to about (5, 2).
        float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color RGB(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    constexpr Color WithAlpha(float na) const { return {r, g, b, na}; }
    constexpr bool operator==(const Color&) const = default;
    // The look of a greyed-out (locked) image: luminance kept, colour removed.
    Color Grey() const {
        // The weights add up to 1, so white stays white and greys keep their level.
        float l = 0.299f * r + 0.587f * g + 0.114f * b;
        return {l, l, l, a};
    }
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: top-left corner (screen space, y down)
    // The left and top edges are inside, the right and bottom ones outside, so a point on the
    // border of two adjoining rectangles counts for one of them. An empty rectangle contains
    // nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Lands exactly on target once it is within reach, so it cannot overshoot: from 0 towards 10 in
// steps of 4 it gives 4, 8, 10.
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}

// Float equality within a tolerance: the larger of 0.000001 x the larger magnitude and eight
// times the smallest positive float.
inline bool Approximately(float a, float b) {
    // The comparison is strict, so the small fixed floor is what lets 0 equal 0.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.401298e-45f * 8);
}

}  // namespace ae
