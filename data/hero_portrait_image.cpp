/*
 * Paints a hero's portrait, a glowing backdrop with the head and shoulders on top, and has the
 * renderer keep it as a picture. The widget works out tint and facing and calls DrawHeroBust,
 * which asks for the picture by key; PaintBust does the drawing when the picture has to be made.
 * PaintBust takes the polygons from HeroBust, scales them from rig units to pixels and cuts them
 * to the frame. Whatever changes the painted result has to be in the key or in the rectangle and
 * tint passed beside it.
 */
#include "data/hero_portrait_image.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/hero_bust.h"
#include "engine/core/asset_reader.h"
#include "engine/core/log.h"
#include "style/style_kit.h"

using ae::Color;
using ae::Rect;
using ae::Renderer;
using ae::Vec2;

using kit::FillEllipse;
using kit::Mul;
using kit::Shade;

namespace {

// The part of a polygon inside a rectangle (each edge of the rectangle cuts in turn).
void ClipToRect(std::vector<Vec2>& pts, const Rect& rc, std::vector<Vec2>& scratch) {
    // Walks the closed outline edge by edge: a start point inside is kept, and an edge that
    // changes sides adds its crossing point. An empty outline skips the loop, so the modulo never
    // divides by zero, and later cuts leave it empty.
    auto cut = [&](auto inside, auto cross) {
        scratch.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) scratch.push_back(a);
            if (ia != ib) scratch.push_back(cross(a, b));
        }
        pts.swap(scratch);
    };
    // Called only for an edge whose ends lie on different sides, so the divisor is not zero. From
    // (-2, 0) to (2, 4), the cut at x = 0 gives (0, 2).
    auto atX = [](Vec2 a, Vec2 b, float x) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    auto atY = [](Vec2 a, Vec2 b, float y) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    const float x0 = rc.x, x1 = rc.x + rc.w, y0 = rc.y, y1 = rc.y + rc.h;
    cut([&](Vec2 p) { return p.x >= x0; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x0); });
    cut([&](Vec2 p) { return p.x <= x1; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x1); });
    cut([&](Vec2 p) { return p.y >= y0; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y0); });
    cut([&](Vec2 p) { return p.y <= y1; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y1); });
}

}  // namespace

void HeroPortraitImage::DrawGraphic(Renderer& r, const ae::UIDrawArgs& args) {
    Color tint = Mul(color, ButtonTint());
    tint.a *= args.alpha;
    // The two flips cancel out: mirrored together with a negative x scale passes false, the same
    // as neither.
    DrawHeroBust(r, args.rect, portrait, tint, mirrored != (transform()->localScale.x < 0), this);
}

namespace {

void PaintBust(Renderer& r, const Rect& rc, const HeroPortrait& portrait, Color tint, bool mirrored,
               const ae::UIImage* material) {
    HeroLook look = portrait.look;
    // The tint goes in before the grey, and a locked portrait takes the locked grey whatever the
    // material says.
    auto col = [&](Color c) {
        Color out = Mul(c, tint);
        if (portrait.locked) return ae::UIImage::Greyed(out, ae::UIGreyLook::Locked);
        return material ? material->InMaterial(out) : out;
    };
    // Points in a unit box (x right, y down), mirrored about the middle when asked.
    auto P = [&](float x, float y) { return Vec2{rc.x + rc.w * (mirrored ? 1 - x : x), rc.y + rc.h * y}; };
    auto ellipse = [&](float x, float y, float rx, float ry, Color c) {
        FillEllipse(r, P(x, y), rc.w * rx, rc.h * ry, col(c));
    };

    r.PushClip(rc);
    // Backdrop: the aura colour glowing behind the head.
    {
        Color deep = Shade(look.aura, 0.28f).WithAlpha(1), glow = look.aura.WithAlpha(0.85f);
        Vec2 a = P(0, 0), b = P(1, 0), c = P(1, 1), d = P(0, 1);
        // Mirroring puts P(0, 0) at the right edge; the swap brings a back to the top left, so
        // both triangles keep their winding.
        if (mirrored) std::swap(a, b), std::swap(c, d);
        r.FillTriangles({a, b, c, a, c, d}, {col(deep), col(deep), col(Shade(deep, 0.6f)), col(deep),
                                             col(Shade(deep, 0.6f)), col(Shade(deep, 0.6f))});
        ellipse(0.5f, 0.42f, 0.42f, 0.40f, glow.WithAlpha(0.35f));
        ellipse(0.5f, 0.42f, 0.30f, 0.30f, glow.WithAlpha(0.35f));
    }

    // The random picture returns before the bust is looked up, since its id of -1 belongs to no
    // hero; it needs its own PopClip for that reason.
    if (portrait.IsRandom()) {
        // A hooded stranger and a question mark.
        ellipse(0.5f, 0.98f, 0.46f, 0.26f, look.primary);
        ellipse(0.5f, 0.46f, 0.27f, 0.31f, look.secondary);
        ellipse(0.5f, 0.50f, 0.18f, 0.22f, Shade(look.hair, 0.8f));
        float size = rc.h * 0.34f;
        r.DrawText("?", P(0.5f, 0.50f) - Vec2{0, size * 0.55f}, size, col(look.aura), ae::TextAlign::Center, true);
        r.PopClip();
        return;
    }

    // The hero itself: head and shoulders of its fighter, facing the same way.
    if (auto bust = HeroBust::Of(portrait.heroId, look)) {
        // The box is 0.92 units wide and high and is fitted to the frame's shorter side: a frame
        // of 184 by 92 gives 100 pixels per unit, with the bust centred.
        const float side = std::min(rc.w, rc.h) / (HeroBust::kTop - HeroBust::kBottom);  // pixels per rig unit
        const float sx = mirrored ? -side : side, mid = (HeroBust::kLeft + HeroBust::kRight) * 0.5f;
        const float cx = rc.x + rc.w * 0.5f, top = rc.y + (rc.h - side * (HeroBust::kTop - HeroBust::kBottom)) * 0.5f;
        thread_local std::vector<Vec2> pts, scratch;
        for (const ae::DrawList::Item& it : bust->items) {
            pts.resize(it.count);
            for (std::uint32_t k = 0; k < it.count; ++k) {
                Vec2 p = bust->points[it.first + k];
                // Rig y points up and screen y down, hence kTop - p.y. In that 184 by 92 frame at
                // the origin, the rig point (0.5, 1.2) lands on (138, 92), or on (46, 92) when
                // mirrored.
                pts[k] = {cx + (p.x - mid) * sx, top + (HeroBust::kTop - p.y) * side};
            }
            ClipToRect(pts, rc, scratch);  // the shoulders run past the frame
            // Fewer than three points means the shape lies outside the frame.
            if (pts.size() >= 3) r.FillPolygon(pts, col(it.color));
        }
    }
    r.PopClip();
}

}  // namespace

std::string HeroBustKey(const HeroPortrait& portrait, bool mirrored, const ae::UIImage* material) {
    // The grey the picture is drawn in: none, the locked grey or the trial grey.
    int grey = portrait.locked ? 1 : material && material->grey ? (material->greyLook == ae::UIGreyLook::Locked ? 1 : 2) : 0;
    // The silhouette and the large flag stay out of the key because PaintBust does not read them.
    // An unlocked hero 3 facing right at generation 0 without grey gets a key that begins
    // "bust:3:0:0:r", followed by its four colours.
    const HeroLook& l = portrait.look;
    std::string key = ae::Str("bust:", portrait.heroId, ":", HeroBust::Generation(), ":", grey, mirrored ? ":m" : ":r");
    for (Color c : {l.primary, l.secondary, l.hair, l.aura}) key += ":" + ae::ColorToHex(c);
    return key;
}

void DrawHeroBust(Renderer& r, const Rect& rc, const HeroPortrait& portrait, Color tint, bool mirrored,
                  const ae::UIImage* material) {
    if (rc.w <= 0 || rc.h <= 0 || tint.a <= 0) return;
    // Drawn once per look and size, then copied: a bust is hundreds of triangles.
    r.DrawPicture(HeroBustKey(portrait, mirrored, material), rc, tint,
                  [&](Renderer& to, const Rect& at, Color t) { PaintBust(to, at, portrait, t, mirrored, material); });
}
