#include "app/game_scenes.h"

#include "battle/scene/battle_scene.h"
#include "engine/core/world.h"
#include "heroes/hero_classes.h"
#include "menu/menu_scene.h"
#include "services/boot_scene.h"

void RegisterGameScenes(ae::World& world) {
    RegisterHeroClasses();  // before any hero asset is read
    world.RegisterScene(0, "Boot", BuildBootScene);
    world.RegisterScene(1, "Menu", BuildMenuScene);
    world.RegisterScene(2, "Battle", BuildBattleScene);
}
