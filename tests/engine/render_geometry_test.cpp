// Triangulation, rounded outlines and clipped areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/geometry.h"

namespace {

using namespace ae;

// Checks the geometry helpers on shapes small enough to work out by hand, most of them in tables
// whose case name is printed on a failure. Triangulated and rounded outlines are judged by count
// and area, thinned outlines by how far the input points lie from what was kept, rasters by single
// pixels. Small helpers turn an index list back into an area, build circles and measure the
// distance to an outline. The tests share no state, so they can run in any order.
float TriangleArea(const std::vector<Vec2>& p, const std::vector<int>& idx) {
    float total = 0;
    // Each triangle's area is made positive before it is added, so winding does not matter and
    // overlapping triangles raise the sum instead of cancelling out.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        total += std::fabs(PolygonArea({p[static_cast<std::size_t>(idx[i])], p[static_cast<std::size_t>(idx[i + 1])],
                                        p[static_cast<std::size_t>(idx[i + 2])]}));
    return total;
}

struct PolyCase {
    const char* name;
    std::vector<Vec2> points;
    // Points minus two, once repeats are gone: five points with one on a straight side give 3,
    // five with one repeated give 2. A point on a straight side is therefore still used as a
    // corner.
    std::size_t triangles;
};

TEST(RenderGeometry, TriangulationCoversThePolygon) {
    const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<Vec2> reversed(square.rbegin(), square.rend());
    const PolyCase cases[] = {
        {"square", square, 2},
        {"square, other winding", reversed, 2},
        {"L shape (concave)", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 4},
        {"arrow (concave)", {{0, 0}, {10, 5}, {20, 0}, {10, 20}}, 2},
        {"with a straight-through point", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 3},
        {"with a repeated point", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 2},
    };
    for (const auto& c : cases) {
        auto idx = Triangulate(c.points);
        EXPECT_EQ(idx.size(), c.triangles * 3) << c.name;
        EXPECT_NEAR(TriangleArea(c.points, idx), std::fabs(PolygonArea(c.points)), 1e-3f) << c.name;
    }
    EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty()) << "a flat outline has no area";
}

TEST(RenderGeometry, ConvexTest) {
    EXPECT_TRUE(IsConvex({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_FALSE(IsConvex({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}));
    EXPECT_FALSE(IsConvex({{0, 0}, {1, 1}}));
}

std::vector<Vec2> Circle(float radius, int n) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({100 + std::cos(a) * radius, 50 + std::sin(a) * radius});
    }
    return out;
}

float DistanceToOutline(Vec2 p, const std::vector<Vec2>& poly) {
    float best = 1e30f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()], d = b - a;
        // Projects p on the edge and clamps to its ends; a zero-length edge would divide by zero,
        // so its start point is used. For p (5, 3) and the edge (0, 0) to (10, 0), t is 0.5 and
        // the distance 3.
        float t = d.SqrLength() > 0 ? std::clamp(Vec2::Dot(p - a, d) / d.SqrLength(), 0.f, 1.f) : 0.f;
        best = std::min(best, (a + d * t - p).Length());
    }
    return best;
}

struct FlatCase {
    const char* name;
    std::vector<Vec2> points;
    float tolerance;
    std::size_t kept;  // 0: only check the bounds
};

TEST(RenderGeometry, DropFlatPointsStaysWithinTolerance) {
    const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Whether a circle loses points depends on its size. Leaving out one of 28 points misses it by
    // about 0.025 of the radius: 10 at radius 400, far over the tolerance of 0.25, but only 0.15
    // at radius 6.
    const FlatCase cases[] = {
        {"square with points along its sides", {{0, 0}, {5, 0}, {10, 0}, {10, 4}, {10, 10}, {0, 10}, {0, 5}}, 0.25f, 4},
        {"repeated points", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}}, 0.25f, 4},
        {"square", square, 0.25f, 4},
        {"no tolerance", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.f, 5},
        {"triangle", {{0, 0}, {10, 0}, {5, 10}}, 5.f, 3},
        {"flat outline comes back whole", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.25f, 4},
        {"large circle keeps every point", Circle(400, 28), 0.25f, 28},
        {"small circle", Circle(6, 28), 0.25f, 0},
        {"tiny circle keeps a triangle", Circle(0.3f, 28), 0.25f, 0},
    };
    std::vector<Vec2> out;
    for (const auto& c : cases) {
        // The same vector serves each case, so the call has to replace its contents: appended to,
        // it would hold 8 points after the second case, not 4.
        DropFlatPoints(c.points, c.tolerance, out);
        if (c.kept) {
            EXPECT_EQ(out.size(), c.kept) << c.name;
        }
        ASSERT_GE(out.size(), 3u) << c.name;
        EXPECT_LE(out.size(), c.points.size()) << c.name;
        EXPECT_EQ(out[0], c.points[0]) << c.name;
        // The kept points are the input's, in order.
        std::size_t j = 0;
        // j only moves forward, so a kept point that is not in the input, or comes out of order,
        // runs it to the end and fails.
        for (Vec2 q : out) {
            while (j < c.points.size() && !(c.points[j] == q)) ++j;
            EXPECT_LT(j, c.points.size()) << c.name;
        }
        for (Vec2 p : c.points) {
            EXPECT_LE(DistanceToOutline(p, out), c.tolerance + 1e-4f) << c.name;
        }
        if (IsConvex(c.points)) {
            EXPECT_TRUE(IsConvex(out)) << c.name;
        }
    }
    DropFlatPoints(Circle(6, 28), 0.25f, out);
    EXPECT_LT(out.size(), 28u) << "a small circle sheds points";
}

TEST(RenderGeometry, RoundedRectStaysInsideAndClampsItsRadius) {
    const Rect r{10, 20, 100, 40};
    for (float radius : {0.f, 8.f, 20.f, 500.f}) {
        auto pts = RoundedRectPoints(r, radius, 6);
        // Each corner takes 6 segments and so 7 points, 28 together; a radius of zero leaves the 4
        // plain corners.
        EXPECT_EQ(pts.size(), radius > 0 ? 28u : 4u) << radius;
        for (Vec2 p : pts) {
            EXPECT_GE(p.x, r.x - 1e-3f);
            EXPECT_LE(p.x, r.x + r.w + 1e-3f);
            EXPECT_GE(p.y, r.y - 1e-3f);
            EXPECT_LE(p.y, r.y + r.h + 1e-3f);
        }
        // Four rounded corners of radius r cut (4 - pi) x r x r from the rectangle. The radius is
        // held to half the shorter side, so 500 acts as 20 and leaves about 3657 of 4000. The 1%
        // allows for arcs made of straight segments.
        float expected = r.w * r.h - (4 - kPi) * std::pow(std::min(radius, 20.f), 2.f);
        EXPECT_NEAR(std::fabs(PolygonArea(pts)), expected, expected * 0.01f) << radius;
    }
}

struct ClipCase {
    const char* name;
    Vec2 a, b, c;
    float area;
};

TEST(RenderGeometry, ClippedTriangleAreaCountsOnlyWhatIsInside) {
    const Rect clip{0, 0, 100, 50};
    // Expected areas are the triangle less what lies outside the clip. Across the right side, 200
    // loses a corner with sides of 10, which is 50, and leaves 150; over the bottom right corner
    // two such pieces go, leaving 100.
    const ClipCase cases[] = {
        {"inside", {10, 10}, {30, 10}, {10, 30}, 200},
        {"other winding", {10, 10}, {10, 30}, {30, 10}, 200},
        {"outside", {200, 10}, {230, 10}, {200, 40}, 0},
        {"touching an edge from outside", {100, 0}, {120, 0}, {100, 20}, 0},
        {"half across the right side", {90, 10}, {110, 10}, {90, 30}, 150},
        {"over the bottom right corner", {90, 40}, {110, 40}, {90, 60}, 100},
        {"covering the whole clip", {-500, -500}, {1000, -500}, {-500, 1000}, 5000},
        {"flat", {0, 0}, {50, 25}, {100, 50}, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(ClippedTriangleArea(c.a, c.b, c.c, clip), c.area, 1e-2f) << c.name;
    EXPECT_EQ(ClippedTriangleArea({0, 0}, {10, 0}, {0, 10}, Rect{0, 0, 0, 10}), 0.f) << "an empty clip";
}

}  // namespace

namespace {

// ---- rasters of outlines, for the shape cache

TEST(RenderGeometry, CoverageIsTheShareOfEachPixelInside) {
    // A 4 x 3 rectangle from (0.5, 0.5): whole pixels inside, half pixels along the sides,
    // quarters at the corners, nothing outside.
    const std::vector<Vec2> box{{0.5f, 0.5f}, {4.5f, 0.5f}, {4.5f, 3.5f}, {0.5f, 3.5f}};
    std::vector<Vec2> reversed(box.rbegin(), box.rend());
    // Both windings must give the same raster. The cast is needed because a braced list in a
    // range-for must have a single element type.
    for (const std::vector<Vec2>* poly : {&box, static_cast<const std::vector<Vec2>*>(&reversed)}) {
        std::vector<std::uint8_t> out;
        RasterizeCoverage(*poly, Affine{}, 6, 5, out);
        ASSERT_EQ(out.size(), 30u);
        auto at = [&](int x, int y) { return static_cast<int>(out[static_cast<std::size_t>(y * 6 + x)]); };
        EXPECT_EQ(at(2, 2), 255);
        EXPECT_NEAR(at(0, 2), 128, 1) << "left side";
        EXPECT_NEAR(at(2, 0), 128, 1) << "top side";
        EXPECT_NEAR(at(4, 3), 64, 1) << "corner";
        EXPECT_EQ(at(5, 2), 0);
        EXPECT_EQ(at(2, 4), 0);
    }
}

TEST(RenderGeometry, CoverageFollowsConcaveOutlinesAndThePlacement) {
    // An L: the notch at the top right stays empty; placed at twice the size, shifted by 1.
    const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<std::uint8_t> out;
    // The placement sends (x, y) to (2x + 1, 2y + 1), so the inner corner (1, 1) lands on (3, 3)
    // and pixel (4, 4) lies in the notch.
    RasterizeCoverage(ell, Affine{2, 0, 0, 2, 1, 1}, 6, 6, out);
    auto at = [&](int x, int y) { return static_cast<int>(out[static_cast<std::size_t>(y * 6 + x)]); };
    EXPECT_EQ(at(1, 1), 255);
    EXPECT_EQ(at(4, 1), 255);
    EXPECT_EQ(at(1, 4), 255);
    EXPECT_EQ(at(4, 4), 0) << "the notch";
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(5, 2), 0);

    RasterizeCoverage({{0, 0}, {1, 0}}, Affine{}, 4, 4, out);
    // The L left 36 bytes in out, 24 of them zero, so exactly 16 zeros shows it was resized as
    // well as cleared.
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 16) << "fewer than three points cover nothing";
}

TEST(RenderGeometry, OutlineKeysNameOutlinesByTheirPoints) {
    const std::vector<Vec2> a{{0, 0}, {1, 0}, {0, 1}};
    std::vector<Vec2> moved = a;
    moved[2].y = 1.0001f;
    EXPECT_EQ(OutlineKey(a), OutlineKey(std::vector<Vec2>(a)));
    EXPECT_NE(OutlineKey(a), OutlineKey(moved));
    EXPECT_NE(OutlineKey(a), OutlineKey({{0, 0}, {1, 0}}));
    // Zero stays free because FillShape takes key 0 as a shape it does not cache.
    EXPECT_NE(OutlineKey({}), 0u);
}

TEST(RenderGeometry, AffineInverseAndStretch) {
    Affine m = Affine::TRS({3, -2}, 30, {2, 0.5f});
    Affine back = m.Inverse();
    Vec2 p = back.Apply(m.Apply({1.5f, -4}));
    EXPECT_NEAR(p.x, 1.5f, 1e-4f);
    EXPECT_NEAR(p.y, -4.f, 1e-4f);
    EXPECT_NEAR(m.MaxStretch(), 2.f, 1e-4f);
    EXPECT_NEAR((Affine{-3, 0, 0, 1, 0, 0}).MaxStretch(), 3.f, 1e-5f) << "a mirror stretches by its size";
    // The determinant is 1 x 4 - 2 x 2 = 0, so Inverse answers with the identity instead of
    // dividing by zero.
    EXPECT_EQ((Affine{1, 2, 2, 4, 5, 6}).Inverse(), Affine{}) << "a flat transform has no inverse";
}

}  // namespace
