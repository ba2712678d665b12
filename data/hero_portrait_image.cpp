#include "data/hero_portrait_image.h"

#include <cmath>
#include <vector>

#include "style/style_kit.h"

using ae::Color;
using ae::Rect;
using ae::Renderer;
using ae::Vec2;

using kit::FillEllipse;
using kit::kSkin;
using kit::kSkinShade;
using kit::Mul;
using kit::Shade;

void HeroPortraitImage::DrawGraphic(Renderer& r, const ae::UIDrawArgs& args) {
    Color tint = Mul(color, ButtonTint());
    tint.a *= args.alpha;
    DrawHeroBust(r, args.rect, portrait, tint, mirrored != (transform()->localScale.x < 0), this);
}

void DrawHeroBust(Renderer& r, const Rect& rc, const HeroPortrait& portrait, Color tint, bool mirrored,
                  const ae::UIImage* material) {
    if (rc.w <= 0 || rc.h <= 0 || tint.a <= 0) return;
    HeroLook look = portrait.look;
    auto col = [&](Color c) {
        Color out = Mul(c, tint);
        if (portrait.locked) return ae::UIImage::Greyed(out, ae::UIGreyLook::Locked);
        return material ? material->InMaterial(out) : out;
    };
    // Points in a unit box (x right, y down), mirrored about the middle when asked.
    auto P = [&](float x, float y) { return Vec2{rc.x + rc.w * (mirrored ? 1 - x : x), rc.y + rc.h * y}; };
    auto poly = [&](std::initializer_list<Vec2> unit, Color c) {
        std::vector<Vec2> pts;
        for (Vec2 u : unit) pts.push_back(P(u.x, u.y));
        r.FillPolygon(pts, col(c));
    };
    auto ellipse = [&](float x, float y, float rx, float ry, Color c) {
        FillEllipse(r, P(x, y), rc.w * rx, rc.h * ry, col(c));
    };

    r.PushClip(rc);
    // Backdrop: the aura colour glowing behind the head.
    {
        Color deep = Shade(look.aura, 0.28f).WithAlpha(1), glow = look.aura.WithAlpha(0.85f);
        Vec2 a = P(0, 0), b = P(1, 0), c = P(1, 1), d = P(0, 1);
        if (mirrored) std::swap(a, b), std::swap(c, d);
        r.FillTriangles({a, b, c, a, c, d}, {col(deep), col(deep), col(Shade(deep, 0.6f)), col(deep),
                                             col(Shade(deep, 0.6f)), col(Shade(deep, 0.6f))});
        ellipse(0.5f, 0.42f, 0.42f, 0.40f, glow.WithAlpha(0.35f));
        ellipse(0.5f, 0.42f, 0.30f, 0.30f, glow.WithAlpha(0.35f));
    }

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

    const Color hair = look.hair, hairDark = Shade(look.hair, 0.72f);
    // Hair that falls behind the head.
    if (look.silhouette == HeroSilhouette::Long) {
        poly({{0.24f, 0.30f}, {0.76f, 0.30f}, {0.80f, 0.86f}, {0.62f, 0.92f}, {0.36f, 0.92f}, {0.18f, 0.86f}}, hairDark);
    }
    if (look.silhouette == HeroSilhouette::Hooded) {
        ellipse(0.5f, 0.46f, 0.30f, 0.34f, Shade(look.secondary, 0.85f));
    }

    // Shoulders and chest: the outfit with its trim.
    poly({{0.02f, 1.02f}, {0.10f, 0.80f}, {0.30f, 0.70f}, {0.70f, 0.70f}, {0.90f, 0.80f}, {0.98f, 1.02f}}, look.primary);
    poly({{0.30f, 0.70f}, {0.42f, 0.70f}, {0.50f, 0.88f}, {0.58f, 0.70f}, {0.70f, 0.70f}, {0.56f, 1.02f}, {0.44f, 1.02f}},
         look.secondary);
    poly({{0.10f, 0.80f}, {0.30f, 0.70f}, {0.26f, 0.78f}, {0.08f, 0.90f}}, Shade(look.primary, 1.25f));
    // Neck.
    poly({{0.42f, 0.58f}, {0.58f, 0.58f}, {0.60f, 0.72f}, {0.50f, 0.80f}, {0.40f, 0.72f}}, kSkinShade);
    // Head: the face turned a little toward the facing side.
    ellipse(0.52f, 0.44f, 0.20f, 0.23f, kSkin);
    poly({{0.40f, 0.52f}, {0.66f, 0.52f}, {0.58f, 0.66f}, {0.50f, 0.68f}, {0.42f, 0.60f}}, kSkin);
    ellipse(0.33f, 0.46f, 0.04f, 0.06f, kSkinShade);  // ear on the far side

    // Eyes and brows, looking ahead.
    const Color eye = Color::RGB(24, 20, 30);
    poly({{0.50f, 0.43f}, {0.58f, 0.42f}, {0.58f, 0.46f}, {0.51f, 0.46f}}, eye);
    poly({{0.63f, 0.42f}, {0.69f, 0.42f}, {0.68f, 0.46f}, {0.63f, 0.46f}}, eye);
    poly({{0.48f, 0.38f}, {0.59f, 0.40f}, {0.59f, 0.38f}, {0.49f, 0.35f}}, hairDark);
    poly({{0.62f, 0.39f}, {0.70f, 0.37f}, {0.70f, 0.35f}, {0.62f, 0.37f}}, hairDark);
    poly({{0.56f, 0.59f}, {0.64f, 0.58f}, {0.63f, 0.60f}, {0.56f, 0.61f}}, kSkinShade);  // mouth

    // Hair on top, by silhouette.
    switch (look.silhouette) {
        case HeroSilhouette::Spiky:
            poly({{0.28f, 0.42f}, {0.14f, 0.30f}, {0.30f, 0.28f}, {0.20f, 0.10f}, {0.40f, 0.20f}, {0.44f, 0.00f},
                  {0.56f, 0.18f}, {0.70f, 0.02f}, {0.70f, 0.22f}, {0.88f, 0.14f}, {0.78f, 0.32f}, {0.74f, 0.38f},
                  {0.60f, 0.30f}, {0.46f, 0.34f}, {0.36f, 0.44f}},
                 hair);
            break;
        case HeroSilhouette::Long:
            poly({{0.30f, 0.46f}, {0.30f, 0.26f}, {0.44f, 0.18f}, {0.64f, 0.18f}, {0.76f, 0.28f}, {0.74f, 0.36f},
                  {0.56f, 0.30f}, {0.42f, 0.34f}, {0.36f, 0.52f}},
                 hair);
            break;
        case HeroSilhouette::Cropped:
            poly({{0.32f, 0.42f}, {0.32f, 0.28f}, {0.42f, 0.21f}, {0.62f, 0.20f}, {0.72f, 0.28f}, {0.72f, 0.34f},
                  {0.56f, 0.30f}, {0.40f, 0.34f}},
                 hair);
            break;
        case HeroSilhouette::Hooded:
            poly({{0.28f, 0.50f}, {0.30f, 0.24f}, {0.50f, 0.14f}, {0.70f, 0.20f}, {0.76f, 0.34f}, {0.56f, 0.28f},
                  {0.40f, 0.32f}, {0.34f, 0.54f}},
                 look.secondary);
            break;
        case HeroSilhouette::Horned:
            poly({{0.36f, 0.26f}, {0.30f, 0.06f}, {0.42f, 0.22f}}, Color::RGB(236, 228, 210));
            poly({{0.64f, 0.24f}, {0.76f, 0.04f}, {0.72f, 0.26f}}, Color::RGB(236, 228, 210));
            poly({{0.32f, 0.40f}, {0.34f, 0.26f}, {0.48f, 0.21f}, {0.66f, 0.22f}, {0.72f, 0.32f}, {0.56f, 0.30f},
                  {0.40f, 0.36f}},
                 hair);
            break;
        case HeroSilhouette::Crested:
            poly({{0.36f, 0.34f}, {0.40f, 0.06f}, {0.52f, 0.00f}, {0.66f, 0.08f}, {0.62f, 0.30f}}, hair);
            poly({{0.32f, 0.40f}, {0.34f, 0.30f}, {0.44f, 0.26f}, {0.40f, 0.38f}}, hairDark);
            break;
    }
    // The aura's rim light along the facing side.
    ellipse(0.74f, 0.46f, 0.02f, 0.14f, look.aura.WithAlpha(0.5f));
    r.PopClip();
}

