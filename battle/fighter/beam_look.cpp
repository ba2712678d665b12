/*
 * Draws the beam anew each frame from the object's transform, keeping no state between frames.
 * Lengths start in world units and are turned into pixels by the camera's scale, while the
 * direction and its normal are taken on screen. Layers are painted back to front: bands, then
 * streaks, then the flare and head, which cover the band ends.
 */
#include "battle/fighter/beam_look.h"

#include <cmath>
#include <vector>

#include "engine/core/time.h"

namespace {

// A band along a -> b, half width hw (pixels), centre colour fading to the edge colour.
void Band(ae::Renderer& r, ae::Vec2 a, ae::Vec2 b, ae::Vec2 n, float hw, ae::Color centre, ae::Color edge) {
    ae::Vec2 o = n * hw;
    // Four triangles form two strips on either side of the line a to b. Colours pair with points
    // by index, so both lists must keep the same order.
    std::vector<ae::Vec2> pts{a, b, b + o, a, b + o, a + o, a, b, b - o, a, b - o, a - o};
    std::vector<ae::Color> cols{centre, centre, edge, centre, edge, edge, centre, centre, edge, centre, edge, edge};
    r.FillTriangles(pts, cols);
}

// A disc fading from its centre colour to the edge colour.
void Glow(ae::Renderer& r, ae::Vec2 c, float radius, ae::Color centre, ae::Color edge) {
    constexpr int kSegments = 20;
    std::vector<ae::Vec2> pts;
    std::vector<ae::Color> cols;
    pts.reserve(kSegments * 3);
    cols.reserve(kSegments * 3);
    for (int i = 0; i < kSegments; ++i) {
        float a0 = 2.f * ae::kPi * static_cast<float>(i) / kSegments;
        // Each slice ends at the angle where the next begins, and the last reaches a full turn,
        // closing the disc.
        float a1 = 2.f * ae::kPi * static_cast<float>(i + 1) / kSegments;
        pts.push_back(c);
        pts.push_back(c + ae::Vec2{std::cos(a0), std::sin(a0)} * radius);
        pts.push_back(c + ae::Vec2{std::cos(a1), std::sin(a1)} * radius);
        cols.push_back(centre);
        cols.push_back(edge);
        cols.push_back(edge);
    }
    r.FillTriangles(pts, cols);
}

}  // namespace

void BeamLook::Draw(ae::Renderer& r, const ae::CameraView& view) {
    ae::Transform* t = transform();
    ae::Vec2 scale = t->lossyScale();
    float length = scale.x;
    if (length <= 0.01f) return;
    float ppu = view.PixelsPerUnit();
    // With thickness 1, y scale 1 and 100 pixels per unit, this is 50. The absolute value keeps a
    // mirrored object's width positive.
    float hw = 0.5f * thickness * std::fabs(scale.y) * ppu;  // half width in pixels
    if (hw < 0.5f) return;

    float time = ae::Time::time();
    // Two sines of different speed keep the flicker from looking regular; the factor stays within
    // 0.89 and 1.11.
    float flicker = 1.f + 0.07f * std::sin(time * 57.f) + 0.04f * std::sin(time * 23.f + 1.3f);

    ae::Vec2 a = view.WorldToScreen(t->position());
    ae::Vec2 b = view.WorldToScreen(t->position() + t->right() * length);
    ae::Vec2 d = b - a;
    float len = d.Length();
    // Avoids dividing by a near-zero length when normalising.
    if (len < 1e-3f) return;
    d = d / len;
    ae::Vec2 n{-d.y, d.x};

    ae::Color white = ae::Color::White();
    ae::Color hot = ae::Color::Lerp(lightColor, white, 0.55f);

    // Glow, body, inner light and core, widest first.
    Band(r, a, b, n, hw * 2.1f * flicker, color.WithAlpha(0.32f), color.WithAlpha(0.f));
    Band(r, a, b, n, hw * flicker, color, color.WithAlpha(0.55f));
    Band(r, a, b, n, hw * 0.62f, lightColor, lightColor.WithAlpha(0.7f));
    Band(r, a, b, n, hw * 0.3f, white, hot);

    // Energy streaks running from the origin to the front.
    constexpr float kSpacing = 2.6f;  // world units between streaks
    constexpr float kStreak = 0.9f;
    // Wraps at the spacing, so one streak takes the place of the next and the flow looks
    // continuous.
    float run = std::fmod(time * 14.f, kSpacing);
    for (int lane = -1; lane <= 1; ++lane) {
        float side = static_cast<float>(lane) * hw * 0.45f;
        // Staggers the three lanes by 0 , 0.85 and 1.7 units, wrapped so that each starts within
        // one spacing of the origin.
        float shift = std::fmod(run + static_cast<float>(lane + 1) * 0.85f, kSpacing);
        for (float s = shift; s < length; s += kSpacing) {
            // Clips the last streak at the front: starting at 4.5 on a beam 5 long, it ends at 5,
            // not 5.4.
            float e = std::fmin(s + kStreak, length);
            ae::Vec2 p0 = a + d * (s * ppu) + n * side;
            ae::Vec2 p1 = a + d * (e * ppu) + n * side;
            // Never thinner than one pixel, so streaks remain on narrow beams.
            r.DrawLine(p0, p1, white.WithAlpha(0.55f), std::fmax(1.f, hw * 0.12f));
        }
    }

    // Muzzle flare at the origin and the head at the front.
    Glow(r, a, hw * 1.9f * flicker, lightColor.WithAlpha(0.9f), color.WithAlpha(0.f));
    r.FillCircle(a, hw * 0.75f, hot);
    float head = clashing ? 1.6f : 1.f;
    float pulse = 1.f + 0.12f * std::sin(time * 31.f);
    Glow(r, b, hw * 3.f * head * pulse, color.WithAlpha(0.55f), color.WithAlpha(0.f));
    Glow(r, b, hw * 1.6f * head * flicker, white, lightColor.WithAlpha(0.f));
    r.FillCircle(b, hw * 0.85f * head, white);
}
