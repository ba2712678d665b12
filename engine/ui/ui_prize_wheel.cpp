/*
 * Spins a wheel to a segment, draws it and carries the game's nodes round with it. Spin draws an
 * index and hands it to SpinTo, which fixes the result and the final angle before the wheel moves.
 * Update then only eases angle_ from from_ to to_, and Land ends the spin and raises the closing
 * events. PlaceNodes and DrawGraphic both work from angle_, so nodes and wedges stay together.
 */
#include "engine/ui/ui_prize_wheel.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/ui_rect.h"

namespace ae {

namespace {
float Wrap360(float d) {
    float w = std::fmod(d, 360.f);
    return w < 0 ? w + 360.f : w;
}
Color Mul(Color a, Color b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }
// Eases out: fast at first, settling gently.
float OutQuart(float t) {
    float u = 1 - t;
    return 1 - u * u * u * u;
}
}  // namespace

int UIPrizeWheel::DrawSegment() const {
    float total = 0;
    for (const Segment& s : segments) total += std::max(0.f, s.weight);
    if (total <= 0) return -1;
    // Each segment in turn takes its weight off pick. With weights 1 and 3 the total is 4: a pick
    // of 2.5 is not below 1, becomes 1.5, and is below 3, so index 1 wins. A weight of 0 or less
    // can't win here, as pick never drops below 0.
    float pick = Random::Range(0.f, total);
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        float w = std::max(0.f, segments[i].weight);
        if (pick < w) return i;
        pick -= w;
    }
    // The closed range's top end: the last segment that has a weight.
    for (int i = static_cast<int>(segments.size()) - 1; i >= 0; --i)
        if (segments[i].weight > 0) return i;
    return -1;
}

int UIPrizeWheel::SegmentAt(float degrees) const {
    const int n = static_cast<int>(segments.size());
    if (n == 0) return -1;
    // The pointer stays at the top; turning the wheel clockwise brings earlier segments under it.
    float under = Wrap360(-degrees);
    // With 4 segments and the wheel at 100 degrees, under is 260 and 260 / 90 gives segment 2. The
    // min below covers an angle so near 360 that rounding yields n.
    int i = static_cast<int>(under / (360.f / static_cast<float>(n)));
    return std::min(i, n - 1);
}

void UIPrizeWheel::SetRotation(float degrees) {
    angle_ = Wrap360(degrees);
    PlaceNodes();
}

bool UIPrizeWheel::Spin() { return SpinTo(DrawSegment()); }

bool UIPrizeWheel::SpinTo(int index) {
    const int n = static_cast<int>(segments.size());
    if (spinning_ || index < 0 || index >= n) return false;
    const float seg = 360.f / static_cast<float>(n);
    const float offset = Random::Range(-landingSpread, landingSpread) * seg;
    // The rotation that puts the chosen segment's middle (moved by offset) under the pointer.
    const float land = Wrap360(-((static_cast<float>(index) + 0.5f) * seg + offset));
    from_ = angle_;
    // Whole turns, then the clockwise way left to land, so the wheel never turns backwards.
    // Segment 1 of 4 with no offset has land at 225; from angle 300 with 5 turns, to_ is 300 +
    // 1800 + 285 = 2385, which wraps to 225 again.
    to_ = angle_ + static_cast<float>(std::max(0, turns)) * 360.f + Wrap360(land - angle_);
    t_ = 0;
    result_ = index;
    spinning_ = true;
    onSpinStart.Raise();
    if (!isActiveAndEnabled()) Land();
    return true;
}

void UIPrizeWheel::Update() {
    if (!spinning_) return;
    t_ += spinDuration > 0 ? Time::deltaTime() / spinDuration : 1.f;
    if (t_ < 1) {
        // angle_ is not wrapped during a spin and may run far past 360. Half the time covers about
        // 94% of the way.
        angle_ = from_ + (to_ - from_) * OutQuart(t_);
        PlaceNodes();
        return;
    }
    Land();
}

void UIPrizeWheel::OnDisable() {
    if (spinning_) Land();
}

// Takes to_ itself, not the last eased angle, so the wheel stops exactly where SpinTo planned.
// spinning_ is cleared before the events so that an onResult listener can start the next spin.
void UIPrizeWheel::Land() {
    spinning_ = false;
    SetRotation(to_);
    onSpinEnd.Raise();
    onResult.Raise(result_);
}

void UIPrizeWheel::PlaceNodes() {
    const auto* rect = GetComponent<UIRect>();
    if (!rect || segments.empty()) return;
    const Vec2 size = rect->LayoutSize();
    const float radius = std::min(size.x, size.y) * 0.5f * nodeRadius;
    const float seg = 360.f / static_cast<float>(segments.size());
    for (std::size_t i = 0; i < segmentNodes.size() && i < segments.size(); ++i) {
        GameObject* node = segmentNodes[i].get();
        auto* r = node ? node->GetComponent<UIRect>() : nullptr;
        if (!r) continue;
        // Layout y runs up, so (sin, cos) goes clockwise from the top here, without the minus that
        // DrawGraphic needs.
        const float a = (angle_ + (static_cast<float>(i) + 0.5f) * seg) * kDeg2Rad;
        r->anchoredPosition = {std::sin(a) * radius, std::cos(a) * radius};
    }
}

void UIPrizeWheel::DrawGraphic(Renderer& r, const UIDrawArgs& args) {
    const Rect& rc = args.rect;
    const Vec2 c = rc.Center();
    const float radius = std::min(rc.w, rc.h) * 0.5f;
    const int n = static_cast<int>(segments.size());
    const float rim = radius * 0.06f;
    r.FillCircle(c, radius, Mul(rimColor, color, args.alpha));
    const float inner = radius - rim;
    if (n > 0) {
        const float seg = 360.f / static_cast<float>(n);
        // Keeps the circle at about 96 slices: 8 segments get 12 each, while beyond 24 segments
        // each still gets 4.
        const int steps = std::max(4, 96 / n);
        std::vector<Vec2> points;
        std::vector<Color> colors;
        // Screen y runs down: an angle clockwise from the top is (sin, -cos).
        auto at = [&](float deg, float rad) {
            float a = deg * kDeg2Rad;
            return Vec2{c.x + std::sin(a) * rad, c.y - std::cos(a) * rad};
        };
        for (int i = 0; i < n; ++i) {
            const float a0 = angle_ + static_cast<float>(i) * seg;
            const Color col = Mul(segments[i].color, color, args.alpha);
            for (int k = 0; k < steps; ++k) {
                points.push_back(c);
                points.push_back(at(a0 + seg * static_cast<float>(k) / static_cast<float>(steps), inner));
                points.push_back(at(a0 + seg * static_cast<float>(k + 1) / static_cast<float>(steps), inner));
                colors.push_back(col);
            }
        }
        r.FillTriangles(points, colors);
        const Color line = Mul(Color::RGB(255, 240, 200, 200), color, args.alpha);
        for (int i = 0; i < n; ++i) {
            const float a0 = angle_ + static_cast<float>(i) * seg;
            r.DrawLine(c, at(a0, inner), line, std::max(1.f, radius * 0.012f));
            r.FillCircle(at(a0, inner + rim * 0.5f), rim * 0.32f, Mul(Color::White(), color, args.alpha));
        }
    }
    // The hub, then the pointer over the top of the rim.
    r.FillCircle(c, radius * 0.14f, Mul(rimColor, color, args.alpha));
    r.FillCircle(c, radius * 0.09f, Mul(Color::RGB(120, 70, 10), color, args.alpha));
    const float pw = radius * 0.11f;
    // The tip reaches past the rim into the wedges: at radius 100 it lies 21.4 below the circle's
    // top, with the base 2.8 above it.
    const Vec2 tip{c.x, rc.y + rc.h * 0.5f - radius + rim + pw * 1.4f};
    r.FillPolygon({{c.x - pw, tip.y - pw * 2.2f}, {c.x + pw, tip.y - pw * 2.2f}, tip},
                  Mul(pointerColor, color, args.alpha));
}

}  // namespace ae
