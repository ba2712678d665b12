#pragma once
// A filled shape: rectangle, rounded rectangle or circle, optionally outlined, greyed out by
// the grey material, or drawn by a callback of its own.
#include <functional>

#include "engine/ui/ui_graphic.h"

namespace ae {

enum class UIShape { Rect, RoundedRect, Circle };
// The two grey materials: a locked item loses its colour; a trial item keeps a trace of it.
enum class UIGreyLook { Locked, Trial };

class UIImage : public Cloneable<UIImage, UIGraphic> {
public:
    UIShape shape = UIShape::Rect;
    float cornerRadius = 12;  // RoundedRect, in layout pixels
    bool grey = false;        // drawn with the grey material of greyLook, brightness kept
    UIGreyLook greyLook = UIGreyLook::Locked;
    Color outlineColor = Color::Clear();
    float outlineThickness = 0;
    // Draws instead of the shape; gets the final colour (tint, grey and alpha applied).
    std::function<void(Renderer&, const Rect&, Color)> customDraw;

    void DrawGraphic(Renderer& r, const UIDrawArgs& args) override;
    // The colour drawn: colour times the button tint, greyed when grey, times alpha.
    Color FinalColor(Color tint, float alpha) const;
    // Any colour in this image's material (for custom drawings of several colours).
    Color InMaterial(Color c) const { return grey ? Greyed(c, greyLook) : c; }
    static Color Greyed(Color c, UIGreyLook look);
    // The tint of the button aimed at this image (its own, or its parent's), white when none.
    Color ButtonTint() const;

private:
    Vec2 keptSize_{-1, -1};  // the size last drawn at: a rounded shape that keeps it is kept as a picture
};

}  // namespace ae
