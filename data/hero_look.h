#pragma once
// How a hero is drawn: the colours of the shared fighter figure and its outline (the hair its look
// on the rig starts from; the parts themselves are in its asset). Portraits and
// the menu's hero views are drawn from it.
#include <cstdint>

#include "engine/core/math.h"

enum class HeroSilhouette { Spiky = 0, Long = 1, Cropped = 2, Hooded = 3, Horned = 4, Crested = 5 };

struct HeroLook {
    ae::Color primary;    // outfit
    ae::Color secondary;  // trim and belt
    ae::Color hair;
    ae::Color aura;       // Ki glow
    HeroSilhouette silhouette = HeroSilhouette::Spiky;

    // 0xRRGGBB, opaque.
    static constexpr ae::Color Hex(std::uint32_t rgb) {
        return ae::Color::RGB(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                              static_cast<int>(rgb & 0xFF));
    }
};
