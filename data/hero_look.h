#pragma once
// A hero's catalogue colours and outline. The generator picks the hero's look parts on the rig
// from them (the outline names the hair it starts from) and writes the parts into the hero's
// asset; portraits draw those parts, with these colours for their backdrop and as a fallback.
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
