#pragma once
// A filled shape: rectangle, rounded rectangle or circle, optionally outlined, greyed out by
// the grey material, or drawn by a callback of its own.
#include <functional>

#include "engine/ui/ui_graphic.h"

namespace ae {

enum class UIShape { Rect, RoundedRect, Circle };

class UIImage : public Cloneable<UIImage, UIGraphic> {
public:
    UIShape shape = UIShape::Rect;
    float cornerRadius = 12;  // RoundedRect, in layout pixels
    bool grey = false;        // the grey material: colour removed, brightness kept
    Color outlineColor = Color::Clear();
    float outlineThickness = 0;
    // Draws instead of the shape; gets the final colour (tint, grey and alpha applied).
    std::function<void(Renderer&, const Rect&, Color)> customDraw;

    void DrawGraphic(Renderer& r, const UIDrawArgs& args) override;
    // The colour drawn: colour times the button tint, greyed when grey, times alpha.
    Color FinalColor(Color tint, float alpha) const;
};

}  // namespace ae
