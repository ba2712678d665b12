#pragma once
// The battle scene (build index 2): the arenas, the battle manager, the two fighters' controllers
// wired to each other, the world and controls cameras, the skill pool, the on-screen joystick and
// buttons, the effects and the ready count-in.
#include <vector>

#include "engine/core/world.h"

// Arena layout, in world units: the drawn ground's top is y = 0; fighters stand with their middle
// at kStandY; the ceiling's underside and the walls bound the flight.
struct BattleArena {
    static constexpr float kStandY = 2.f;
    // The floor comes within a fighter's reach this far under kStandY: no move takes its feet
    // lower under the drawn ground than that.
    static constexpr float kFloorBelowStand = 0.01f;
    static constexpr float kBoundsBottom = -5.5f;  // lowest edge of the view
    // The view's bounds are 42.4 units high, the height the side walls are worked out for.
    static constexpr float kCeilingY = kBoundsBottom + 42.4f;
    static constexpr float kStartX = 7.f;         // the fighters start at -kStartX and +kStartX
    static constexpr float kMainCameraSize = 8.f;  // the main view's size while the fighters are close
    // Kept in view around each fighter's middle: its drawn body and the marker over its head.
    static constexpr ae::Vec2 kFramingMargin{4.5f, 4.f};
    // Shares of the screen's height the fighters are kept out of: the HUD's top bars, and the
    // on-screen controls at the bottom (the joystick's top, the ground line's height in the close
    // view is below it); and a fighter's reach over its middle (head and marker) and under it (feet).
    static constexpr float kHudTopShare = 0.18f;
    static constexpr float kControlsShare = 0.32f;
    static constexpr float kBodyAbove = 3.f;
    static constexpr float kBodyBelow = kStandY;
};

// The arena templates the battle manager draws from: each holds its backdrop, the ground
// (layer "Ground"), the floor and the ceiling (layer "Border").
std::vector<ae::Prefab> BattleArenaTemplates();

// Builds the scene's objects; registered as build index 2.
bool BuildBattleScene();
