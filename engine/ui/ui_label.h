#pragma once
// Text in a node's rectangle.
#include <string>
#include <vector>

#include "engine/ui/ui_graphic.h"

namespace ae {

enum class VAlign { Top, Middle, Bottom };

class UILabel : public Cloneable<UILabel, UIGraphic> {
public:
    UILabel() { raycastTarget = false; }
    std::string text;
    float fontSize = 24;  // layout pixels
    TextAlign align = TextAlign::Center;
    VAlign valign = VAlign::Middle;
    bool bold = false;
    bool wrap = false;  // break lines at spaces to fit the width ('\n' always breaks)

    void DrawGraphic(Renderer& r, const UIDrawArgs& args) override;
    // The lines drawn for a text in a width (maxWidth <= 0: no wrapping).
    static std::vector<std::string> Lines(Renderer& r, const std::string& text, float size, bool bold,
                                          float maxWidth);
};

}  // namespace ae
