// The game from its boot scene: the loading view, the menu, and a Versus fight launched from it,
// handed over through the game state.
#include "scenario/battle_fixture.h"

#include "app/game_scenes.h"
#include "battle/scene/gpui_ctrl.h"
#include "data/db_quest.h"
#include "engine/ui/ui.h"
#include "menu/shell/gm.h"
#include "services/g_boot.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace battle_test {
namespace {

int StepUntil(ae::World& w, const std::function<bool()>& done, int maxFrames);

// Each test boots from a data folder of its own (the services read their files from it), which
// is put back and removed afterwards, also when an assertion stops the test early.
class BootFlow : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_NE(mkdtemp(dir), nullptr);
        savedDir = ae::Prefs::DataDir();
        ae::Prefs::SetDataDir(dir);
    }
    void TearDown() override {
        BattleTest::TearDown();
        ae::Prefs::SetDataDir(savedDir);
        std::filesystem::remove_all(dir);
    }
    // A new world from the boot scene, stepped until the menu is up with its game state loaded.
    Db* BootToMenu(std::uint64_t seed) {
        world.reset();
        ae::Random::InitState(seed);
        world = std::make_unique<ae::World>();
        world->time.fixedDeltaTime = kFrame;
        RegisterGameScenes(*world);
        world->LoadScene(0);
        EXPECT_GE(StepUntil(*world, [&] { return world->activeScene().buildIndex == 1; }, 60 * 10), 0);
        Db* gameState = ae::FindObjectOfType<Db>(true);
        return gameState && gameState->loadDbSuccess() ? gameState : nullptr;
    }

    char dir[32] = "/tmp/boot_flow_XXXXXX";
    std::string savedDir;
};

int StepUntil(ae::World& w, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return i;
        w.Step(kFrame);
    }
    return -1;
}

TEST_F(BootFlow, FromBootThroughTheMenuToAVersusFightAndBack) {
    Db* gameState = BootToMenu(21);
    ASSERT_TRUE(gameState);

    ae::GameObject* menu = ae::GameObject::Find("MenuCanvas");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(ae::ui::Click(menu, "Views/MainView/BtnPlay"));
    ASSERT_TRUE(ae::ui::Click(menu, "Views/SelectModes/Content/ContentVersus/BtnGo"));
    ASSERT_TRUE(ae::ui::Click(menu, "Views/ModeVersus/BtnPick"));
    ASSERT_TRUE(ae::ui::Click(menu, "Views/ModeVersus/BtnFight"));
    ASSERT_GE(StepUntil(*world, [&] { return GPV3::Instance.get() != nullptr; }, 60 * 10), 0);
    EXPECT_EQ(world->activeScene().buildIndex, 2);
    ASSERT_GE(StepUntil(*world, [&] { return GPV3::Instance->gameLaunching; }, 60 * 10), 0);  // count-in over

    ASSERT_TRUE(gameState->battleInfo);
    EXPECT_EQ(gameState->battleInfo->mode, GameMode::Versus);
    EXPECT_NE(gameState->battleInfo->playerId, gameState->battleInfo->enemyId);
    EXPECT_EQ(GPV3::Instance->battleInfo, gameState->battleInfo);  // the very record
    EXPECT_EQ(gameState->battleInfo->result, BattleResult::Launch);

    // The fight won, its reward taken, and the menu again on the versus view.
    gp = GPV3::Instance.get();
    const int coins = gameState->player()->coins;
    const int versusCount = DbQuest::Instance()->nDailyVersus;
    gp->EndgameTest(true);  // the developer's win: the fight ends as a won knock-out
    ASSERT_GE(StepUntil(*world, [&] { return Ended(); }, 60 * 10), 0);
    const bool won = gameState->battleInfo->result == BattleResult::Win;
    auto* ui = GPUICtrl::Instance.get();
    ae::GameObject* panel = won ? ui->panelWin->gameObject() : ui->panelLoss.get();
    ASSERT_GE(StepUntil(*world, [&] { return panel->activeInHierarchy(); }, 60 * 10), 0);
    ASSERT_TRUE(ae::ui::Click(panel, won ? "Card/BtnRewards/BtnReceive" : "Card/BtnBack"));
    ASSERT_GE(StepUntil(*world, [&] { return world->activeScene().buildIndex == 1 && GM::Instance; }, 60 * 10), 0);
    world->Step(kFrame);
    EXPECT_EQ(GM::Instance->currentView(), "ModeVersus");
    EXPECT_EQ(GM::Instance->gameModeSelected, GameMode::Versus);
    EXPECT_EQ(gameState->player()->coins, coins + (won ? gameState->GetVersusReward(gameState->aiVersusLvl).coin : 0));
    EXPECT_EQ(DbQuest::Instance()->nDailyVersus, versusCount + 1);
    ae::GameObject* back = ae::GameObject::Find("MenuCanvas");
    EXPECT_EQ(ae::ui::Find<ae::UILabel>(back, "TopBar/Coins/Txt")->text, ae::fmt::Grouped(gameState->player()->coins));
    world.reset();
}


// Pressing FIGHT every quarter second while the fight loads neither restarts the load nor
// changes the hand-over: the battle opens as soon as the first press's load allows.
TEST_F(BootFlow, FightPressedAgainWhileLoadingIsIgnored) {
    Db* gameState = BootToMenu(22);
    ASSERT_TRUE(gameState);
    int battleLoads = 0;
    world->sceneLoaded.Subscribe([&](ae::SceneInfo s, ae::LoadSceneMode) { battleLoads += s.buildIndex == 2; });

    ae::GameObject* menu = ae::GameObject::Find("MenuCanvas");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(ae::ui::Click(menu, "Views/MainView/BtnPlay"));
    ASSERT_TRUE(ae::ui::Click(menu, "Views/SelectModes/Content/ContentVersus/BtnGo"));
    const char* fight = "Views/ModeVersus/BtnFight";
    ASSERT_TRUE(ae::ui::Click(menu, "Views/ModeVersus/BtnPick"));
    ASSERT_TRUE(ae::ui::Click(menu, fight));
    auto handedOver = gameState->battleInfo;
    int frames = 0;
    while (world->activeScene().buildIndex != 2 && frames < 60 * 30) {
        if (frames % 15 == 14)
            if (ae::GameObject* m = ae::GameObject::Find("MenuCanvas")) ae::ui::Click(m, fight);
        world->Step(kFrame);
        ++frames;
    }
    EXPECT_EQ(world->activeScene().buildIndex, 2);
    EXPECT_LE(frames * kFrame, GBoot::kActivationDelay + 0.5f);  // the first load, not a restarted one
    EXPECT_EQ(gameState->battleInfo, handedOver);
    EXPECT_EQ(battleLoads, 1);
    world.reset();
}

// A save written by an older version is upgraded when the game boots: the version is brought up
// to date and the upgrade's gift, hero 32, follows 2 s later.
TEST_F(BootFlow, AnOlderSaveIsUpgradedAtBoot) {
    auto boot = [&] {
        world.reset();
        HeroesUnlockData::RestoreShippedRows();
        world = std::make_unique<ae::World>();
        world->time.fixedDeltaTime = kFrame;
        RegisterGameScenes(*world);
        world->LoadScene(0);
        world->Step(kFrame);
        Db* gameState = ae::FindObjectOfType<Db>(true);
        EXPECT_TRUE(gameState && gameState->loadDbSuccess());
        return gameState;
    };
    boot();  // the first run writes the save
    ae::Prefs::Get().SetString("dbVersion", "v0210");
    Db* gameState = boot();
    ASSERT_TRUE(gameState);
    EXPECT_EQ(ae::Prefs::Get().GetString("dbVersion", ""), "v0220");
    EXPECT_FALSE(gameState->player()->unlocks[32]->status);
    StepUntil(*world, [] { return false; }, static_cast<int>(2.5f / kFrame));
    EXPECT_TRUE(gameState->player()->unlocks[32]->status);
    world.reset();
}

}  // namespace
}  // namespace battle_test
