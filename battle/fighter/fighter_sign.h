#pragma once
// The mark drawn over a fighter (the player's sign): a small downward triangle in the sprite's colour.
#include <optional>

#include "engine/render/render_registry.h"

class FighterSign : public ae::Cloneable<FighterSign, ae::Drawable> {
public:
    std::optional<ae::Color> sprite;  // none: nothing drawn
    float size = 0.45f;               // world units

    void Draw(ae::Renderer& r, const ae::CameraView& view) override;
};
