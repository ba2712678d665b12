#pragma once
// A hero's head and shoulders on the shared rig, from the parts and colours of its asset's look,
// so that every portrait matches the hero's fighter. Built once per hero (setup pose, rig space)
// and kept.
#include <memory>

#include "data/hero_look.h"
#include "engine/anim/skeleton.h"

class HeroBust {
public:
    // The part of the rig a bust shows (rig space, y up): the head, its hair and the shoulders.
    static constexpr float kLeft = -0.42f, kRight = 0.5f, kBottom = 1.2f, kTop = 2.12f;

    // The shapes of a hero's bust, those that reach into the bust's box. A hero whose asset has no
    // look (logged) is drawn on the rig's default parts in its catalogue colours; nullptr when the
    // rig itself does not load.
    static std::shared_ptr<const ae::DrawList> Of(int heroId, const HeroLook& fallback);
    // Drops the kept shapes; the generation moves on, so pictures drawn from them are redrawn.
    static void ClearCache();
    static int Generation();
};
