#include "app/game_scenes.h"

#include "engine/core/world.h"

void RegisterGameScenes(ae::World& world) {
    world.RegisterScene(0, "Boot", [] { return true; });
}
