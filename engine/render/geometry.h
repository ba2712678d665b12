#pragma once
// Shape helpers for the renderers: polygon triangulation and outlines of rounded shapes.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace ae {

// Signed area: positive when the points run counter-clockwise in a y-up frame
// (clockwise on the y-down screen).
float PolygonArea(const std::vector<Vec2>& points);
bool IsConvex(const std::vector<Vec2>& points);
// Ear-clipping triangulation of a simple polygon (either winding). Returns point indices, three
// per triangle; empty for fewer than three points or a degenerate outline.
std::vector<int> Triangulate(const std::vector<Vec2>& points);

// The closed outline without the points that lie within tolerance of the line between their
// kept neighbours (every dropped point is checked against the edge that replaces it). The first
// point is always kept; an outline that would drop below three points comes back whole.
// Dropping points of a convex outline leaves it convex.
void DropFlatPoints(const std::vector<Vec2>& points, float tolerance, std::vector<Vec2>& out);

// Outline of a rectangle with rounded corners, clockwise on screen, segmentsPerCorner + 1 points
// per corner. The radius is clamped to half the shorter side; a radius <= 0 gives the 4 corners.
std::vector<Vec2> RoundedRectPoints(const Rect& r, float radius, int segmentsPerCorner);
// Segments for a smooth arc of this radius in pixels.
int ArcSegments(float radius, float degrees = 360.f);

// Area of the part of triangle abc inside the rectangle (either winding; 0 when outside).
float ClippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, const Rect& clip);

// A key naming an outline by its points (never 0): equal outlines give equal keys.
std::uint64_t OutlineKey(const std::vector<Vec2>& points);

// Coverage of a simple polygon (either winding, concave allowed), placed by toRaster, over a
// w x h raster: out[y * w + x] is the share of pixel (x, y) inside, 0 to 255, measured
// exactly along each row and on 8 lines per row across.
void RasterizeCoverage(const std::vector<Vec2>& points, const Affine& toRaster, int w, int h,
                       std::vector<std::uint8_t>& out);

}  // namespace ae
