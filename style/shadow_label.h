#pragma once
// A label drawn over its own drop shadow.
#include "engine/ui/ui_label.h"

namespace kit {

class ShadowLabel : public ae::UILabel {
public:
    ae::Color shadow = ae::Color::RGB(0, 0, 0, 150);
    ae::Vec2 offset{2, 3};  // pixels, y down

    void DrawGraphic(ae::Renderer& r, const ae::UIDrawArgs& a) override;
};

}  // namespace kit
