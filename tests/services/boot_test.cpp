#include "services_fixture.h"

#include "engine/core/app_options.h"
#include "engine/device/dialog.h"
#include "engine/input/raw_input.h"
#include "engine/ui/ui.h"
#include "services/boot_scene.h"
#include "services/g_boot.h"

namespace {
class BootTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        world_->RegisterScene(0, "Boot", BuildBootScene);
        world_->RegisterScene(1, "Menu", [this] {
            ++menuBuilds;
            ae::GameObject::Create("MenuRoot");
            return true;
        });
        world_->RegisterScene(2, "Battle", [this] {
            ++battleBuilds;
            if (battleFails) return false;
            ae::GameObject::Create("BattleRoot");
            return true;
        });
        world_->LoadScene(0);
        boot = GBoot::Existing();
        ASSERT_NE(boot, nullptr);
    }
    bool ViewUp() const { return boot->loadingViewCtrl->gameObject()->activeSelf(); }
    float Progress() const { return boot->loadingViewCtrl->progressor->value; }
    int Active() const { return world_->activeScene().buildIndex; }

    GBoot* boot = nullptr;
    int menuBuilds = 0, battleBuilds = 0;
    bool battleFails = false;
};
}  // namespace

TEST_F(BootTest, StartLoadsTheMenuBehindTheLoadingView) {
    EXPECT_TRUE(boot->loading);
    EXPECT_TRUE(ViewUp());
    Step(1);  // start: the menu is requested
    EXPECT_EQ(boot->mainCamera->depth, GBoot::kShownDepth);
    EXPECT_FLOAT_EQ(Progress(), 1.f);
    Seconds(1.9f);
    EXPECT_EQ(menuBuilds, 0);  // the 2-second activation delay
    EXPECT_TRUE(ViewUp());
    ASSERT_TRUE(StepUntil([&] { return menuBuilds == 1; }));
    EXPECT_EQ(Active(), 1);
    EXPECT_FALSE(boot->loading);
    Seconds(0.15f);
    EXPECT_TRUE(ViewUp());  // still up just after the load
    Seconds(0.1f);
    EXPECT_FALSE(ViewUp());
    EXPECT_EQ(boot->mainCamera->depth, GBoot::kHiddenDepth);
    EXPECT_FLOAT_EQ(Progress(), 0.f);
    // The boot object, its view and the services survive the switch.
    EXPECT_EQ(GBoot::Existing(), boot);
    EXPECT_NE(QB_Interface::Current(), nullptr);
}

TEST_F(BootTest, EachSwitchShowsTheSameView) {
    ASSERT_TRUE(StepUntil([&] { return Active() == 1 && !ViewUp(); }));
    boot->LoadGamePlay();
    EXPECT_TRUE(ViewUp());
    EXPECT_FLOAT_EQ(Progress(), 1.f);
    EXPECT_EQ(boot->mainCamera->depth, GBoot::kShownDepth);
    ASSERT_TRUE(StepUntil([&] { return Active() == 2; }));
    EXPECT_EQ(world_->FindByName("MenuRoot"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return !ViewUp(); }));
    // A replay reloads the battle scene the same way.
    boot->LoadGamePlay();
    EXPECT_TRUE(ViewUp());
    ASSERT_TRUE(StepUntil([&] { return battleBuilds == 2 && !ViewUp(); }));
    boot->LoadGameMenu();
    ASSERT_TRUE(StepUntil([&] { return Active() == 1 && !ViewUp(); }));
    EXPECT_EQ(menuBuilds, 2);
}

TEST_F(BootTest, AFailedSceneHidesTheViewAndReturnsToTheMenu) {
    ASSERT_TRUE(StepUntil([&] { return Active() == 1 && !ViewUp(); }));
    battleFails = true;
    // From the menu: the menu comes back and the view goes.
    boot->LoadGamePlay();
    ASSERT_TRUE(StepUntil([&] { return battleBuilds == 1; }));
    ASSERT_TRUE(StepUntil([&] { return !ViewUp(); }));
    EXPECT_EQ(Active(), 1);
    EXPECT_FALSE(boot->loading);

    // A replay from the battle that fails also ends in the menu.
    battleFails = false;
    boot->LoadGamePlay();
    ASSERT_TRUE(StepUntil([&] { return Active() == 2 && !ViewUp(); }));
    battleFails = true;
    int menus = menuBuilds;
    boot->LoadGamePlay();
    ASSERT_TRUE(StepUntil([&] { return menuBuilds == menus + 1 && !ViewUp(); }, 2400));
    EXPECT_EQ(Active(), 1);
    EXPECT_NE(world_->FindByName("MenuRoot"), nullptr);
}

TEST_F(BootTest, ASceneThatDoesNotExistAlsoEndsInTheMenu) {
    ASSERT_TRUE(StepUntil([&] { return Active() == 1 && !ViewUp(); }));
    world_->RegisterScene(2, "Battle", nullptr);
    boot->LoadGamePlay();
    ASSERT_TRUE(StepUntil([&] { return !ViewUp(); }, 2400));
    EXPECT_EQ(Active(), 1);
}

TEST_F(BootTest, ViewStaysUpWhenASwitchFollowsRightAfterALoad) {
    ASSERT_TRUE(StepUntil([&] { return Active() == 1; }));
    Step(2);  // the hide is pending
    boot->LoadGamePlay();
    Seconds(0.5f);
    EXPECT_TRUE(ViewUp());
    EXPECT_EQ(boot->mainCamera->depth, GBoot::kShownDepth);
}

TEST_F(ServicesTest, OpenedFromOptionReachesTheHub) {
    for (const char* ch : {"C5", "C3"}) {
        Restart();
        ae::AppOptions::Get().openedFrom = ch;
        world_->RegisterScene(0, "Boot", BuildBootScene);
        world_->LoadScene(0);
        ae::AppOptions::Get().openedFrom.clear();
        ASSERT_NE(QB_Interface::Current(), nullptr);
        EXPECT_EQ(QB_Interface::Current()->first_page_id, std::string(ch) == "C5" ? 1 : 0) << ch;
    }
}

// A save held by another game: the first menu says so once; QUIT ends the program.
TEST_F(BootTest, ASaveInUseElsewhereIsToldOnTheFirstMenu) {
    const std::string path = (dir_ / "prefs.db").string();
    auto holder = ae::PrefStore::OpenFile(path);
    ae::Prefs::Set(ae::PrefStore::OpenFile(path));
    ASSERT_TRUE(ae::Prefs::Get().inUseElsewhere());
    ASSERT_TRUE(StepUntil([&] { return Active() == 1; }));
    ae::TwoButtonDialog* d = ae::TwoButtonDialog::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title(), GBoot::kSaveInUseTitle);
    d->Press(1);
    EXPECT_TRUE(ae::RawInput::quitRequested());
    ae::RawInput::Reset();
}

// A save that is not being kept is told once per kind on the menu: read-only from the start, a
// failing disk or a replaced file as soon as the menu is up after it happened. A failing disk is
// written again a while later, quietly.
TEST_F(BootTest, ASaveThatIsNotKeptIsToldOnceOnTheMenu) {
    const std::string path = (dir_ / "prefs.db").string();
    ae::Prefs::Set(ae::PrefStore::OpenFileReadOnly(path));
    ASSERT_TRUE(StepUntil([&] { return Active() == 1 && ae::TwoButtonDialog::Current(); }));
    EXPECT_EQ(ae::TwoButtonDialog::Current()->title(), GBoot::kSaveReadOnlyTitle);
    ae::TwoButtonDialog::Current()->Press(0);
    Seconds(1);
    EXPECT_EQ(ae::TwoButtonDialog::Current(), nullptr);

    // A disk that refuses the store's journal.
    ae::Prefs::Set(ae::PrefStore::OpenFile(path));
    ae::Prefs::Get().SetInt("coins", 5000);
    std::filesystem::create_directory(path + "-journal");
    ae::Prefs::Get().SetInt("coins", 5001);
    ASSERT_EQ(ae::Prefs::Get().notice(), ae::PrefStore::Notice::WriteFailing);
    Step(1);
    ASSERT_NE(ae::TwoButtonDialog::Current(), nullptr);
    EXPECT_EQ(ae::TwoButtonDialog::Current()->title(), GBoot::kSaveFailingTitle);
    ae::TwoButtonDialog::Current()->Press(0);
    ae::Prefs::Get().SetInt("coins", 5002);
    Seconds(GBoot::kSaveRetrySeconds + 1);
    EXPECT_EQ(ae::TwoButtonDialog::Current(), nullptr) << "told once";
    EXPECT_EQ(ae::Prefs::Get().notice(), ae::PrefStore::Notice::WriteFailing);
    std::filesystem::remove(path + "-journal");
    Seconds(GBoot::kSaveRetrySeconds + 1);
    EXPECT_EQ(ae::Prefs::Get().notice(), ae::PrefStore::Notice::None);
    EXPECT_EQ(ae::PrefStore::OpenFileReadOnly(path)->GetInt("coins"), 5002);

    // The file replaced while the menu is up, with nothing written meanwhile.
    std::filesystem::remove(path);
    Seconds(GBoot::kSaveRetrySeconds + 1);
    ASSERT_NE(ae::TwoButtonDialog::Current(), nullptr);
    EXPECT_EQ(ae::TwoButtonDialog::Current()->title(), GBoot::kSaveReplacedTitle);
    ae::TwoButtonDialog::Current()->Press(0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(BootTest, AnOwnSaveTellsNothing) {
    ASSERT_TRUE(StepUntil([&] { return Active() == 1; }));
    EXPECT_EQ(ae::TwoButtonDialog::Current(), nullptr);
}
