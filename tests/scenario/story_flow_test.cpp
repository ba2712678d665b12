// The story from the menu: a level chosen on the map, fought by the bot, and the map again with
// the level's stars and the next level open.
#include "scenario/battle_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/game_scenes.h"
#include "battle/scene/battle_bot.h"
#include "battle/scene/gpui_ctrl.h"
#include "engine/ui/ui.h"
#include "menu/modes/story/story_controller_v2.h"
#include "menu/modes/story/story_level_ctrl_v2.h"
#include "menu/modes/story/story_states_ctrl_v2.h"
#include "menu/shell/gm.h"

namespace battle_test {
namespace {

class StoryFlow : public BattleTest {};

// The whole way is driven from outside, by clicks on UI paths and world steps, with no battle set
// up directly as other scenario tests do. So the scene switches, the hero choice, the saving of
// the result and the redrawing of the map are tested as one chain.
TEST_F(StoryFlow, ALevelWonOnTheMapComesBackWithItsStarsAndTheNextLevelOpen) {
    char dir[] = "/tmp/story_flow_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string savedDir = ae::Prefs::DataDir();
    // Set before the new world exists, so the game starts from an empty save: level 0 is the one
    // to play, and the stars checked at the end can only come from this fight.
    ae::Prefs::SetDataDir(dir);
    // The old world goes before the seed is set, so nothing its teardown does can draw from the
    // seeded sequence the new world starts with.
    world.reset();
    ae::Random::InitState(31);
    world = std::make_unique<ae::World>();
    world->time.fixedDeltaTime = kFrame;
    RegisterGameScenes(*world);
    world->LoadScene(0);
    // The condition is tested before each step and once more after the last, so one that already
    // holds costs no frame.
    auto until = [&](const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world->Step(kFrame);
        }
        return done();
    };
    ASSERT_TRUE(until([&] { return world->activeScene().buildIndex == 1; }, 60 * 10));
    Db* state = ae::FindObjectOfType<Db>(true);
    ASSERT_TRUE(state && state->loadDbSuccess());

    ae::GameObject* menu = ae::GameObject::Find("MenuCanvas");
    ASSERT_TRUE(ae::ui::Click(menu, "Views/MainView/BtnPlay"));
    ASSERT_TRUE(ae::ui::Click(menu, "Views/SelectModes/Tabs/BtnStory"));
    ASSERT_TRUE(ae::ui::Click(menu, "Views/SelectModes/Content/ContentStory/BtnGo"));
    ASSERT_EQ(GM::Instance->currentView(), "ModeStory");
    ASSERT_TRUE(ae::ui::Click(menu, "Views/ModeStory/Map/Content/State0/Level0"));
    ASSERT_TRUE(ae::ui::Click(menu, "Panels/PanelStoryAttack/Card/BtnFight"));
    world->Step(kFrame);
    ASSERT_EQ(GM::Instance->currentView(), "ChooseSingleHero");  // the hero for the level
    ASSERT_TRUE(ae::ui::Click(menu, "Views/ChooseSingleHero/BtnFights/Story/BtnFightStory"));
    ASSERT_TRUE(until([&] { return GPV3::Instance && GPV3::Instance->isGameReady; }, 60 * 10));
    gp = GPV3::Instance.get();
    ASSERT_EQ(gp->battleInfo->mode, GameMode::Story);
    EXPECT_EQ(gp->battleInfo->storyState, 0);
    EXPECT_EQ(gp->battleInfo->storyLevel, 0);

    ASSERT_TRUE(until([&] { return gp->gameLaunching; }, 60 * 10));  // the count-in over
    BattleBot::Attach(5);  // a seed the bot wins level 0 with
    ASSERT_TRUE(until([&] { return Ended(); }, 60 * 180)) << "the bot's fight did not end";
    ASSERT_EQ(gp->battleInfo->result, BattleResult::Win);
    auto* ui = GPUICtrl::Instance.get();
    ae::GameObject* panel = ui->panelWin->gameObject();
    ASSERT_TRUE(until([&] { return panel->activeInHierarchy(); }, 60 * 20));
    // Copied while the battle is up, because the map button unloads that scene and gp must not be
    // read afterwards.
    const int stars = gp->battleInfo->battleStars;
    EXPECT_GE(stars, 1);
    ASSERT_TRUE(ae::ui::Click(panel, "Card/BtnRewards/BtnReceive"));
    ASSERT_TRUE(until([&] { return ae::ui::Find(panel, "Card/BtnsNavStory/BtnMap")->activeInHierarchy(); }, 60 * 5));
    ASSERT_TRUE(ae::ui::Click(panel, "Card/BtnsNavStory/BtnMap"));
    // The scene index alone does not show that the menu's GM is there to be asked.
    ASSERT_TRUE(until([&] { return world->activeScene().buildIndex == 1 && GM::Instance; }, 60 * 10));
    world->Step(kFrame);

    EXPECT_EQ(GM::Instance->currentView(), "ModeStory");
    EXPECT_EQ(state->GetUnlockLvlStars(0), stars);
    StoryControllerV2* story = StoryControllerV2::Instance.get();
    ASSERT_TRUE(story);
    // Levels count from 0, so winning level 0 makes 1 current; level 2 staying off shows that one
    // win opens a single level.
    EXPECT_EQ(story->currentLevel, 1);
    auto& levels = story->statesCtrl->stateCtrls[0]->levelCtrls;
    EXPECT_EQ(levels[0]->starsCtrl->litStars(), stars);
    EXPECT_EQ(levels[1]->look(), StoryLevelCtrlV2::Look::On);
    EXPECT_EQ(levels[2]->look(), StoryLevelCtrlV2::Look::Off);
    // The world is torn down while the data directory still points at the temporary one, so a late
    // write cannot reach the restored directory.
    world.reset();
    ae::Prefs::SetDataDir(savedDir);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace battle_test
