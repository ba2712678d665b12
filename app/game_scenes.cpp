/*
 * Binds each scene build index to its builder function and checks that the fight options name
 * existing heroes before a run begins.
 */
#include "app/game_scenes.h"

#include <utility>

#include "battle/scene/battle_scene.h"
#include "data/heroes_data.h"
#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "heroes/hero_classes.h"
#include "menu/shell/menu_scene.h"
#include "services/boot_scene.h"

void RegisterGameScenes(ae::World& world) {
    RegisterHeroClasses();  // before any hero asset is read
    world.RegisterScene(0, "Boot", BuildBootScene);
    world.RegisterScene(1, "Menu", BuildMenuScene);
    world.RegisterScene(2, "Battle", BuildBattleScene);
}

std::string FightOptionsError(const ae::AppOptions& o) {
    // Negative ids count as not given, so a run without either option passes whatever its scene.
    if (o.hero < 0 && o.enemy < 0) return "";
    if (o.scene != 2) return "--hero and --enemy choose the heroes of a fight started with --scene 2";
    int count = static_cast<int>(HeroesData::Heroes().size());
    // The pairs are tried in order, so --hero is reported first; with 10 heroes, id 9 passes and
    // id 10 fails.
    for (auto [name, id] : {std::pair{"--hero", o.hero}, std::pair{"--enemy", o.enemy}})
        if (id >= count) return ae::Str(name, " ", id, ": no hero has that id (0 to ", count - 1, ")");
    return "";
}
