// The settings switches stored and read back, the developer mode's taps, the controls panel's
// fit, and the mode selection screen's tabs, difficulties and tournament entry.
#include "data/db.h"
#include "engine/device/log_viewer.h"
#include "menu/menu_fixture.h"
#include "menu/modes/selection/btn_mode_nav_ctrl.h"
#include "menu/modes/selection/content_versus_ctrl.h"
#include "menu/modes/selection/mode_content_ctrl.h"
#include "menu/modes/selection/select_modes_ctrl.h"
#include "menu/shell/btn_music.h"
#include "menu/shell/btn_sound.h"
#include "menu/shell/gm_sound_ctrl.h"
#include "menu/shell/menu_parts.h"
#include "menu/shell/menu_top_bar.h"
#include "menu/shell/panel_control_ctrl.h"

namespace menu_test {
namespace {

using Settings = MenuTest;

// Two runs are played in one test. The switches are flipped through their buttons in the first,
// the world is dropped, and the second must find them off again. Each flip is checked in the
// player data and in the sound controller, since the controller keeps flags of its own that have
// to follow.
TEST_F(Settings, SwitchesAreStoredAndReadBackOnTheNextStart) {
    Start();
    gm->ShowPanelSetting();
    ASSERT_TRUE(Shown("Panels/PanelSetting/Card/BtnMusic/On"));
    ASSERT_TRUE(Click("Panels/PanelSetting/Card/BtnMusic"));
    EXPECT_FALSE(db->music);
    EXPECT_FALSE(GMSoundCtrl::Instance->music);
    EXPECT_TRUE(Shown("Panels/PanelSetting/Card/BtnMusic/Off"));
    // The fallback passed here is 1 while 0 is expected, so a key that was not written fails the
    // check. The read at the end turns this round, with fallback 0 and 1 expected.
    EXPECT_EQ(ae::Prefs::Get().GetInt("music", 1), 0);
    ASSERT_TRUE(Click("Panels/PanelSetting/Card/BtnSound"));
    EXPECT_FALSE(db->sound);
    EXPECT_FALSE(GMSoundCtrl::Instance->sound);

    // The next run starts with the stored switches, and plays no menu music.
    world.reset();
    Start();
    EXPECT_FALSE(db->music);
    EXPECT_FALSE(db->sound);
    EXPECT_FALSE(GMSoundCtrl::Instance->music);
    // An empty audio is how the test sees that no music was started, and the button sound below is
    // checked the same way.
    EXPECT_FALSE(GMSoundCtrl::Instance->gmMusic.audio);
    gm->ShowPanelSetting();
    EXPECT_TRUE(Shown("Panels/PanelSetting/Card/BtnMusic/Off"));
    EXPECT_TRUE(Shown("Panels/PanelSetting/Card/BtnSound/Off"));
    GMSoundCtrl::Instance->PlayBtnSound();
    EXPECT_FALSE(GMSoundCtrl::Instance->btnSound.audio);  // sound off: no click

    ASSERT_TRUE(Click("Panels/PanelSetting/Card/BtnMusic"));
    EXPECT_TRUE(db->music);
    EXPECT_TRUE(GMSoundCtrl::Instance->gmMusic.audio);  // the menu music starts at once
    EXPECT_EQ(ae::Prefs::Get().GetInt("music", 0), 1);
}

// The cases lie on both sides of the right counts: 7 and 3 open the mode, 6 version taps are one
// short, and 4 dev taps are one too many. A rule of "at least 3" would pass the first case and
// fail on 7 and 4. With 0 and 0 the activating button is pressed alone.
TEST_F(Settings, DeveloperModeOpensOnlyOnTheExactTaps) {
    const struct {
        int version, dev;
        bool on;
    } cases[] = {{7, 3, true}, {6, 3, false}, {7, 4, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " and " << c.dev << " taps");
        Start();
        QB_Interface* hub = QB_Interface::Current();
        ASSERT_TRUE(hub);
        gm->ShowPanelSetting();
        for (int i = 0; i < c.version; ++i) ASSERT_TRUE(Click("Panels/PanelSetting/Card/BtnVersion"));
        for (int i = 0; i < c.dev; ++i) ASSERT_TRUE(Click("Panels/PanelSetting/Card/BtnDev"));
        ASSERT_TRUE(Click("Panels/PanelSetting/Card/BtnActiveDev"));
        EXPECT_EQ(hub->devMode, c.on);
        // A reporter that does not exist counts as off, so the refused cases hold whether it is
        // missing or just hidden.
        EXPECT_EQ(hub->reporter && hub->reporter->activeSelf(), c.on);
        if (c.on) {
            // The log viewer it shows leaves the settings and controls panels' buttons in sight.
            auto* viewer = hub->reporter->GetComponent<ae::LogViewer>();
            ASSERT_TRUE(viewer);
            const ae::Rect box = viewer->Box();
            gm->ShowPanelControl();
            // The controls panel was shown a line ago, so a frame runs before its rectangles are
            // read.
            Frames(1);
            for (const char* b : {"Panels/PanelSetting/Card/BtnClose", "Panels/PanelSetting/Card/BtnControl",
                                  "Panels/PanelSetting/Card/BtnSound", "Panels/PanelSetting/Card/BtnMusic",
                                  "Panels/PanelSetting/Card/BtnVersion", "Panels/PanelControl/Card/BtnClose"}) {
                auto* rect = ae::ui::Find<ae::UIRect>(canvas, b);
                ASSERT_TRUE(rect) << b;
                const ae::Rect r = rect->ScreenRect();
                // The comparisons are strict, so rectangles that only share an edge do not
                // overlap: a button from x 0 to 100 beside a viewer starting at x 100 gives 100 <
                // 100, which is false.
                const bool overlaps = r.x < box.x + box.w && box.x < r.x + r.w && r.y < box.y + box.h && box.y < r.y + r.h;
                EXPECT_FALSE(overlaps) << b;
            }
        }
        // The next case begins with its own Start, so this one's world goes first, along with the
        // panel that took the taps.
        world.reset();
    }
}

TEST_F(Settings, ControlsPanelShrinksFromTwiceAsWideAsHigh) {
    EXPECT_EQ(PanelControlCtrl::FitScale(1440, 720), 0.9f);
    EXPECT_EQ(PanelControlCtrl::FitScale(1404, 720), 1.f);
    EXPECT_EQ(PanelControlCtrl::FitScale(1280, 0), 1.f);
}

// Helpers for the mode selection screen. They read the live screen through its Instance, so a test
// has to start the menu and show the screen before it calls them.
class Modes : public MenuTest {
protected:
    SelectModesCtrl* sel() const { return SelectModesCtrl::Instance.get(); }
    // The index is the mode's place among the tabs; the tests below meet Versus at 0, Story at 1
    // and Training at 3. It is not range checked here.
    bool TabSelected(int mode) const { return sel()->btnNavs[static_cast<std::size_t>(mode)]->selectedObj->activeSelf(); }
    // The label is used without a null check, so the path must name one that exists.
    std::string Text(const std::string& path) const { return ae::ui::Find<ae::UILabel>(canvas, path)->text; }
    static constexpr const char* kContent = "Views/SelectModes/Content/";
};

// Two modes are told apart here: the one the menu holds, and the one the screen shows. Opening the
// screen copies the first to the second, while a tab tap moves just the second.
TEST_F(Modes, TheScreenFollowsTheMenusModeAndATapChangesOnlyItsOwn) {
    Start();
    gm->ShowSelectModesView();
    ASSERT_TRUE(sel());
    EXPECT_TRUE(TabSelected(0));
    EXPECT_TRUE(Shown(std::string(kContent) + "ContentVersus"));
    ASSERT_TRUE(Click("Views/SelectModes/Tabs/BtnTraining"));
    EXPECT_TRUE(TabSelected(3));
    EXPECT_FALSE(TabSelected(0));
    EXPECT_TRUE(Shown(std::string(kContent) + "ContentTraining"));
    EXPECT_FALSE(Shown(std::string(kContent) + "ContentVersus"));
    // Training is on screen, yet the menu still holds Versus, because browsing the tabs does not
    // choose a mode.
    EXPECT_EQ(gm->gameModeSelected, GameMode::Versus);
    ASSERT_TRUE(Click("Views/SelectModes/Tabs/BtnTraining"));  // again: the same content
    EXPECT_TRUE(TabSelected(3));

    // A mode with no tab (None) changes nothing instead of reading outside the tabs.
    gm->SetGameMode(GameMode::None);
    // Going to the main view and back makes the screen take up the menu's mode afresh.
    gm->ShowMainView();
    gm->ShowSelectModesView();
    // 3 is what the Training tap left behind, so None was ignored rather than turned into a first
    // tab.
    EXPECT_EQ(sel()->_mode, 3);
    EXPECT_TRUE(TabSelected(3));

    gm->SetGameMode(GameMode::Story);
    gm->ShowMainView();
    gm->ShowSelectModesView();
    EXPECT_TRUE(TabSelected(1));
    EXPECT_TRUE(Shown(std::string(kContent) + "ContentStory"));
}

// Both levels are set to Extreme before their content opens, so reading Normal afterwards shows
// that opening resets them and not that they were Normal already.
TEST_F(Modes, DifficultiesCycleFromNormalWithTheirRewardPreview) {
    Start();
    db->aiVersusLvl = LevelOfDifficult::Extreme;
    gm->ShowSelectModesView();
    const std::string versus = std::string(kContent) + "ContentVersus/";
    EXPECT_EQ(db->aiVersusLvl, LevelOfDifficult::Normal);
    EXPECT_EQ(Text(versus + "BtnAILvl/AILvlTxt"), "normal");
    EXPECT_EQ(Text(versus + "Reward/CoinTxt"), ae::fmt::RightN0(400));
    const struct {
        const char* label;
        LevelOfDifficult level;
        int coins;
    } steps[] = {{"hard", LevelOfDifficult::Hard, 600},
                 {"extreme", LevelOfDifficult::Extreme, 800},
                 {"easy", LevelOfDifficult::Easy, 200},
                 {"normal", LevelOfDifficult::Normal, 400}};
    // Four clicks make the full circle: normal, hard, extreme, then round to easy and back to
    // normal. The coin preview rises by 200 a level, from 200 at easy to 800 at extreme, and the
    // label, the stored level and the preview must move together.
    for (const auto& s : steps) {
        ASSERT_TRUE(Click(versus + "BtnAILvl"));
        EXPECT_EQ(Text(versus + "BtnAILvl/AILvlTxt"), s.label);
        EXPECT_EQ(db->aiVersusLvl, s.level);
        EXPECT_EQ(Text(versus + "Reward/CoinTxt"), ae::fmt::RightN0(s.coins));
    }

    db->aiTournamentLvl = LevelOfDifficult::Extreme;
    ASSERT_TRUE(Click("Views/SelectModes/Tabs/BtnTournament"));
    const std::string tour = std::string(kContent) + "ContentTournament/";
    EXPECT_EQ(db->aiTournamentLvl, LevelOfDifficult::Normal);
    EXPECT_EQ(Text(tour + "BtnAILvl/AILvlTxt"), "normal");
    // The expected texts are padded on the left to ten characters: five spaces before "1,000" and
    // nine before "8".
    EXPECT_EQ(Text(tour + "Reward/CoinTxt"), "     1,000");
    EXPECT_EQ(Text(tour + "Reward/GemTxt"), "         8");
}

// The lips of the buttons shown anywhere under root: a lip shows only with its button.
std::vector<std::string> StrayLips(ae::GameObject* root) {
    std::vector<std::string> stray;
    // The tree is walked with an explicit stack instead of recursion. The order of the result
    // follows the stack, which does not matter to callers that compare it with an empty list.
    std::vector<ae::GameObject*> stack{root};
    while (!stack.empty()) {
        ae::GameObject* go = stack.back();
        stack.pop_back();
        // Nothing below an inactive object can be visible, so its whole branch is left out.
        if (!go->activeInHierarchy()) continue;
        const std::string& n = go->name;
        // The button is found by name beside its lip: "BtnContinueLip" has 14 characters, its last
        // 3 are "Lip", and the first 11 give "BtnContinue", looked up under the lip's parent. An
        // object called just "Lip" is passed over, as it would leave an empty name.
        if (n.size() > 3 && n.compare(n.size() - 3, 3, "Lip") == 0 && go->transform()->parent()) {
            ae::GameObject* button = ae::ui::Find(go->transform()->parent()->gameObject(), n.substr(0, n.size() - 3));
            // A lip whose button cannot be found is not reported, since there is nothing to
            // compare it with.
            if (button && !button->activeInHierarchy()) stray.push_back(n);
        }
        for (ae::Transform* c : go->transform()->children()) stack.push_back(c->gameObject());
    }
    return stray;
}

// A prize still owed has to act like a running tournament although inTournament is false, so that
// the player gets back to the bracket. Both show Continue and lead to ModeTournament; without a
// saved tournament, New leads to the choice of a hero.
TEST_F(Modes, TournamentEntryFollowsTheSavedTournament) {
    enum class Saved { None, InProgress, PrizeOwed };
    for (Saved saved : {Saved::None, Saved::InProgress, Saved::PrizeOwed}) {
        const bool in = saved != Saved::None;
        SCOPED_TRACE(saved == Saved::None ? "no tournament" : saved == Saved::InProgress ? "in a tournament" : "a prize owed");
        Start();
        db->player()->inTournament = saved == Saved::InProgress;
        if (saved == Saved::PrizeOwed) db->SaveTournamentPrize(LevelOfDifficult::Easy, false);
        gm->SetGameMode(GameMode::Tournament);
        gm->ShowSelectModesView();
        Frames(1);
        const std::string tour = std::string(kContent) + "ContentTournament/";
        EXPECT_EQ(Shown(tour + "BtnContinue"), in);
        EXPECT_EQ(Shown(tour + "BtnNewTournament"), !in);
        // The marker on the tab goes with the New button, not with Continue.
        EXPECT_EQ(Shown("Views/SelectModes/Tabs/BtnTournament/Marker"), !in);
        // The hidden button's lip goes with it: nothing is drawn over the one shown.
        EXPECT_EQ(Shown(tour + "BtnContinueLip"), in);
        EXPECT_EQ(Shown(tour + "BtnNewTournamentLip"), !in);
        EXPECT_EQ(StrayLips(canvas), std::vector<std::string>{});
        ASSERT_TRUE(Tap(tour + (in ? "BtnContinue" : "BtnNewTournament")));
        EXPECT_EQ(gm->currentView(), in ? "ModeTournament" : "ChooseSingleHero");
        EXPECT_EQ(gm->gameModeSelected, GameMode::Tournament);
        // Enter on the screen does the same as the shown button.
        gm->ShowSelectModesView();
        // The tap above has left the selection screen, which is why it is shown again before the
        // primary action is pressed.
        ae::ui::Find<MenuTopBar>(canvas, "TopBar")->PressPrimary();
        EXPECT_EQ(gm->currentView(), in ? "ModeTournament" : "ChooseSingleHero");
        world.reset();
    }
}

// Every view of the menu, in a tournament and out of one: no lip shows without its button.
TEST_F(Modes, NoButtonLipShowsWithoutItsButton) {
    for (bool in : {false, true}) {
        SCOPED_TRACE(in ? "in a tournament" : "no tournament");
        Start();
        db->player()->inTournament = in;
        for (GameMode mode : {GameMode::Versus, GameMode::Story, GameMode::Tournament, GameMode::Training}) {
            gm->SetGameMode(mode);
            for (const MenuPart* part : MenuParts::Effective()) {
                // Parts that are not views are skipped, and so is LoadScene. The remaining views
                // are opened under each of the four modes, because the mode can change which
                // buttons they show.
                if (part->kind != MenuPartKind::View || part->node == "LoadScene") continue;
                SCOPED_TRACE(part->node);
                gm->ShowView(part->node);
                Frames(1);
                EXPECT_EQ(StrayLips(canvas), std::vector<std::string>{});
            }
        }
        world.reset();
    }
}

}  // namespace
}  // namespace menu_test
