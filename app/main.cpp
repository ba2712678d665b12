#include "app/game_scenes.h"
#include "engine/core/world.h"

int main() {
    ae::World world;
    RegisterGameScenes(world);
    world.LoadScene(0);
    for (int i = 0; i < 3; ++i) world.Step(1.f / 60);
    return 0;
}
