#pragma once
// A prize wheel: segments drawn as wedges around a centre, a fixed pointer at the top, and a
// spin that eases out onto a segment drawn by weight. The wheel tells its listeners when a spin
// starts, when it ends, and which segment it landed on. Nodes given in segmentNodes (one per
// segment, the game's labels and icons) are kept upright on their segment as the wheel turns.
// A wheel that is hidden while it turns, or asked to spin while hidden, lands at once, so that
// no spin is left without its result.
//
//   wheel->segments = {{1, red}, {1, blue}, ...};
//   wheel->onResult.Subscribe([](int index) { ... });
//   wheel->Spin();
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/ui_graphic.h"

namespace ae {

class UIPrizeWheel : public Cloneable<UIPrizeWheel, UIGraphic> {
public:
    struct Segment {
        float weight = 1;  // odds against the other segments' weights
        Color color = Color::White();
    };

    std::vector<Segment> segments;
    std::vector<Ref<GameObject>> segmentNodes;
    float nodeRadius = 0.64f;     // where the segment nodes sit, as a share of the radius
    float spinDuration = 4.5f;    // seconds of scaled game time
    int turns = 5;                // whole turns before the wheel settles
    float landingSpread = 0.35f;  // how far from a segment's middle it may stop, as a share of it
    Color rimColor = Color::RGB(255, 206, 72);
    Color pointerColor = Color::RGB(255, 255, 255);

    Event<> onSpinStart;
    Event<> onSpinEnd;
    Event<int> onResult;

    // Draws a segment by weight and spins onto it; false when it is already spinning or has
    // nothing to land on.
    bool Spin();
    // Spins onto a chosen segment; false as above or for an index out of range.
    bool SpinTo(int index);
    bool spinning() const { return spinning_; }
    // The segment a spin under way will land on, or the last one landed on (-1: none yet).
    int result() const { return result_; }
    // A segment by the weights from the seeded random source; -1 when no weight is above 0.
    int DrawSegment() const;
    // The segment under the pointer at a rotation (degrees, clockwise).
    int SegmentAt(float degrees) const;
    // The wheel's rotation in degrees, clockwise; kept within [0, 360) between spins.
    float rotation() const { return angle_; }
    void SetRotation(float degrees);

    void Update() override;
    void OnDisable() override;
    void DrawGraphic(Renderer& r, const UIDrawArgs& args) override;

private:
    void PlaceNodes();
    void Land();
    float angle_ = 0;
    float from_ = 0, to_ = 0, t_ = 0;
    bool spinning_ = false;
    int result_ = -1;
};

}  // namespace ae
