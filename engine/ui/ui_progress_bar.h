#pragma once
// A horizontal bar filled from the left; value 1 is full (clamped to 0..1 when drawn).
#include "engine/ui/ui_graphic.h"

namespace ae {

class UIProgressBar : public Cloneable<UIProgressBar, UIGraphic> {
public:
    float value = 0;
    Color fillColor = Color::RGB(80, 200, 255);
    Color backgroundColor = Color::RGB(20, 24, 36);
    float cornerRadius = 0;  // layout pixels; 0 draws square ends
    float padding = 0;       // gap between the background's edge and the fill

    void DrawGraphic(Renderer& r, const UIDrawArgs& args) override;
    // The fill's rectangle inside a bar rectangle.
    Rect FillArea(const Rect& bar, float scale = 1) const;
};

}  // namespace ae
