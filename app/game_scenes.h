#pragma once
// Registers the game's scenes (build indexes 0 boot, 1 menu, 2 battle) with the world.
#include <string>

namespace ae {
class World;
struct AppOptions;
}  // namespace ae

void RegisterGameScenes(ae::World& world);

// Why the options' --hero / --enemy cannot be used (an id that is no hero, or no --scene 2 to
// start their fight); empty when they can.
std::string FightOptionsError(const ae::AppOptions& options);
