/*
 * Draws a shape in a colour built in steps: own colour times button tint, then grey, then alpha.
 * DrawGraphic finds the tinting button, works out the fill and outline colours, and hands over to
 * customDraw or to the branch for the shape. Rounded shapes carry state between frames: the last
 * drawn size helps decide between a stored picture and direct drawing.
 */
#include "engine/ui/ui_image.h"

#include <cmath>
#include <string>

#include "engine/render/geometry.h"
#include "engine/ui/ui_button.h"

namespace ae {

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The button tinting this graphic: one on its own object, or its parent's aimed at it.
const UIButton* TintingButton(const UIGraphic* g) {
    // Targets has the final word, so a button on this object that is aimed elsewhere is passed
    // over and the parent's is tried.
    if (auto* b = g->GetComponent<UIButton>(); b && b->enabled() && b->Targets(g)) return b;
    if (auto* p = g->transform()->parent())
        if (auto* b = p->gameObject()->GetComponent<UIButton>(); b && b->enabled() && b->Targets(g)) return b;
    return nullptr;
}

void RoundedOutline(Renderer& r, const Rect& rc, float radius, float t, Color c) {
    int seg = ArcSegments(radius, 90);
    auto outer = RoundedRectPoints(rc, radius, seg);
    auto inner = RoundedRectPoints({rc.x + t, rc.y + t, rc.w - 2 * t, rc.h - 2 * t}, radius - t, seg);
    // Inner and outer points are paired by index, so the ring of triangles needs equal counts and
    // room inside the border. Otherwise the border is stroked as lines along its middle.
    if (outer.size() == inner.size() && rc.w > 2 * t && rc.h > 2 * t) {
        std::vector<Vec2> tri;
        tri.reserve(outer.size() * 6);
        for (std::size_t i = 0, n = outer.size(); i < n; ++i) {
            std::size_t j = (i + 1) % n;
            tri.insert(tri.end(), {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]});
        }
        r.FillTriangles(tri, {c});
        return;
    }
    auto mid = RoundedRectPoints({rc.x + t * 0.5f, rc.y + t * 0.5f, rc.w - t, rc.h - t}, radius - t * 0.5f, seg);
    for (std::size_t i = 0, n = mid.size(); i < n; ++i) r.DrawLine(mid[i], mid[(i + 1) % n], c, t);
}

// A rounded shape is a few hundred triangles: one that keeps its size from frame to frame is
// kept as a picture (drawn white once, tinted on every copy), unless it is large; one changing
// size (a panel scaling in) is drawn as it is.
constexpr float kKeptSide = 512.f, kKeptArea = 400.f * 400.f;

// Gives sizes a stable text form for picture names: 12.5 becomes 1250.
std::string Hundredths(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.f))); }
}  // namespace

Color UIImage::Greyed(Color c, UIGreyLook look) {
    // Keeps 40 percent of the original colour.
    if (look == UIGreyLook::Trial) return Color::Lerp(c, c.Grey(), 0.6f);
    return c.Grey();
}

Color UIImage::FinalColor(Color tint, float alpha) const {
    Color c = InMaterial(Mul(color, tint));
    // Applied after the grey step, so group fading changes just the opacity.
    c.a *= alpha;
    return c;
}

Color UIImage::ButtonTint() const {
    const UIButton* b = TintingButton(this);
    return b ? b->CurrentTint() : Color::White();
}

void UIImage::DrawGraphic(Renderer& r, const UIDrawArgs& a) {
    const UIButton* b = TintingButton(this);
    Color c = FinalColor(ButtonTint(), a.alpha);
    const Rect& rc = a.rect;
    if (customDraw) {
        customDraw(r, rc, c);
        return;
    }
    Color oc = outlineColor;
    oc = InMaterial(oc);
    // The outline takes the button's alpha but not its colour, so a pressed tint recolours the
    // fill alone.
    oc.a *= a.alpha * (b ? b->CurrentTint().a : 1.f);
    float t = outlineThickness * a.scale;
    bool outline = t > 0 && oc.a > 0;
    switch (shape) {
        case UIShape::Rect:
            if (c.a > 0) r.FillRect(rc, c);
            if (outline) r.DrawRect(rc, oc, t);
            break;
        case UIShape::RoundedRect: {
            float radius = cornerRadius * a.scale;
            const Vec2 size{rc.w, rc.h};
            // The first draw at a new size goes direct, and the next at that size can use a
            // picture. The area limit counts too: 512 by 300 passes at 153600, 512 by 400 does
            // not.
            const bool keep = size == keptSize_ && rc.w <= kKeptSide && rc.h <= kKeptSide && rc.w * rc.h <= kKeptArea;
            keptSize_ = size;
            auto fill = [radius](Renderer& to, const Rect& at, Color tint) {
                to.FillPolygon(RoundedRectPoints(at, radius, ArcSegments(radius, 90)), tint);
            };
            auto edge = [radius, t](Renderer& to, const Rect& at, Color tint) { RoundedOutline(to, at, radius, t, tint); };
            if (c.a > 0) {
                if (keep)
                    r.DrawPicture("rounded:" + Hundredths(radius), rc, c, fill);
                else
                    fill(r, rc, c);
            }
            if (outline) {
                if (keep)
                    r.DrawPicture("rounded-edge:" + Hundredths(radius) + ":" + Hundredths(t), rc, oc, edge);
                else
                    edge(r, rc, oc);
            }
            break;
        }
        case UIShape::Circle: {
            float radius = std::min(rc.w, rc.h) * 0.5f;
            if (c.a > 0) r.FillCircle(rc.Center(), radius, c);
            // Pulled in by half the thickness: a 30 pixel disc with thickness 3 gets radius 13.5.
            if (outline) r.DrawCircle(rc.Center(), radius - t * 0.5f, oc, t);
            break;
        }
    }
}

}  // namespace ae
