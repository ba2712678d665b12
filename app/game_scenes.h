#pragma once
// Registers the game's scenes (build indexes 0 boot, 1 menu, 2 battle) with the world.
namespace ae { class World; }

void RegisterGameScenes(ae::World& world);
