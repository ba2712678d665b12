/*
 * Draws a bar as two shapes, the background over the whole rectangle and then the fill that
 * FillArea cuts from it by value.
 */
#include "engine/ui/ui_progress_bar.h"

#include "engine/render/geometry.h"

namespace ae {

namespace {
Color Mul(Color a, Color b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

void Shape(Renderer& r, const Rect& rc, float radius, Color c) {
    if (c.a <= 0 || rc.w <= 0 || rc.h <= 0) return;
    if (radius > 0.5f)
        r.FillPolygon(RoundedRectPoints(rc, radius, ArcSegments(radius, 90)), c);
    else
        r.FillRect(rc, c);
}
}  // namespace

Rect UIProgressBar::FillArea(const Rect& bar, float scale) const {
    float v = value >= 0.f ? std::min(value, 1.f) : 0.f;  // also NaN -> 0
    float p = std::max(0.f, padding * scale);
    Rect in{bar.x + p, bar.y + p, std::max(0.f, bar.w - 2 * p), std::max(0.f, bar.h - 2 * p)};
    // The value scales the width left inside the padding: a bar 200 wide with padding 4 at value
    // 0.5 gets a fill of 96.
    in.w *= v;
    return in;
}

void UIProgressBar::DrawGraphic(Renderer& r, const UIDrawArgs& a) {
    float radius = cornerRadius * a.scale;
    Shape(r, a.rect, radius, Mul(backgroundColor, color, a.alpha));
    Rect fill = FillArea(a.rect, a.scale);
    // The corner radius shrinks by the padding so that the fill's corners follow the background's.
    if (fill.w > 0.01f) Shape(r, fill, std::max(0.f, radius - padding * a.scale), Mul(fillColor, color, a.alpha));
}

}  // namespace ae
