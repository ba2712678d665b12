// The menu manager: the start-up prompts, the launch of each mode with its hand-over record, the
// menu reopened on the view the game state names, and the services made without the boot scene.
#include "data/entity_tournament.h"
#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"
#include "engine/device/links.h"
#include "menu/menu_fixture.h"
#include "menu/meta/login/panel_daily_reward_ctrl.h"
#include "menu/modes/story/story_controller_v2.h"
#include "menu/modes/versus/mode_versus.h"
#include "menu/shell/main_ctrl.h"

namespace menu_test {
namespace {

using Prompts = MenuTest;

// With no earlier entry there is no reward to offer: the day stays 0 and only today's date is
// stored, which later entries are compared with.
TEST_F(Prompts, FirstEntryOnlyRecordsTheDay) {
    Start();
    EXPECT_EQ(db->rewardDay(), 0);
    EXPECT_EQ(db->rewardDateStr(), ae::Clock::ShortDateToday());
    EXPECT_FALSE(Shown("Panels/PanelDaily"));
    EXPECT_FALSE(Shown("Panels/PanelLuckyWheel"));
}

// Each row sets the saved state, runs Init and checks which of the daily reward, lucky wheel and
// rating prompts open, and what they leave behind in the hub and in Db.
TEST_F(Prompts, OpenInOrderWithTheirEarlyStops) {
    struct Case {
        const char* name;
        int day;          // login day reached
        bool claimed;     // today's reward already claimed
        int firstPage;    // 1: opened from the free-spin reminder
        bool rated;
        // The value 1 requests the rating prompt, which moves it to 2; if the player has already
        // rated, it stays at 1 and nothing opens.
        int showRated;
        bool daily, wheel, rate;  // what opens
    };
    // The last row is the early stop: on day 7 nothing opens, even though the wheel and the rating
    // are both requested, and both requests stay as they were.
    const Case cases[] = {
        {"unclaimed day", 3, false, 0, false, 0, true, false, false},
        {"claimed today", 3, true, 0, false, 0, false, false, false},
        {"from the reminder, unclaimed", 2, false, 1, false, 0, true, true, false},
        {"from the reminder, claimed", 2, true, 1, false, 0, false, true, false},
        {"a win to rate", 4, true, 0, false, 1, false, false, true},
        {"already rated", 4, true, 0, true, 1, false, false, false},
        {"all together", 5, false, 1, false, 1, true, true, true},
        {"seven days claimed", 7, false, 1, false, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now = {2024, 6, 12, 10, 0, 0};
        // A fresh in-memory store replaces the previous row's before Start, so its login day and
        // date do not carry over.
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        Start();
        while (db->rewardDay() < c.day) db->SetDailyRewardDay();  // recorded today
        // The day was stamped with 12 June, which counts as claimed today. Moving the clock to the
        // 13th turns the same saved day into an unclaimed one.
        if (!c.claimed) now = {2024, 6, 13, 10, 0, 0};
        QB_Interface* hub = QB_Interface::Current();
        ASSERT_TRUE(hub);
        // Set after Start, which has already made the first entry and provides the hub; the
        // explicit Init below then evaluates these values.
        hub->first_page_id = c.firstPage;
        hub->rated = c.rated;
        db->showRated = c.showRated;
        const int rateCount = db->showRateCount;

        gm->Init();
        EXPECT_EQ(Shown("Panels/PanelDaily"), c.daily);
        if (c.daily) { EXPECT_EQ(gm->panelDaily->shownDay, c.day); }
        EXPECT_EQ(Shown("Panels/PanelLuckyWheel"), c.wheel);
        // Opening the wheel uses up the reminder by setting the page back to 0. Without the wheel
        // the value is left alone, as on day 7, where it stays 1.
        EXPECT_EQ(hub->first_page_id, c.wheel ? 0 : c.firstPage);
        // The count goes up by one only when the prompt opens, and the request then reads 2, so
        // the same win is not asked about twice.
        EXPECT_EQ(db->showRateCount, rateCount + (c.rate ? 1 : 0));
        EXPECT_EQ(db->showRated, c.rate ? 2 : c.showRated);
        EXPECT_EQ(db->rewardDay(), c.day);  // a prompt never claims
    }
}

// The reward is offered again until it is claimed: closing the panel does not use up the day, and
// the second Reopen happens on the same date.
TEST_F(Prompts, AnUnclaimedDayComesBackAtTheNextEntry) {
    Start();
    EXPECT_FALSE(Shown("Views/MainView/Buttons/BtnDailyGift/Badge"));
    now = {2024, 6, 13, 10, 0, 0};
    Reopen();
    EXPECT_TRUE(Shown("Panels/PanelDaily"));
    EXPECT_TRUE(Shown("Views/MainView/Buttons/BtnDailyGift/Badge"));
    gm->HidePanelDaily();
    Reopen();
    EXPECT_TRUE(Shown("Panels/PanelDaily"));
}

using Launch = MenuTest;

// Runs every mode through the same steps: launch, check the new record, try a second launch, wait
// for the battle scene, then return to the menu for the next row.
TEST_F(Launch, EachModeWritesItsRecordAndLoadsTheBattle) {
    Start();
    // These differ from each other and from the Normal and Easy that story and training expect, so
    // a record that took another mode's level would fail.
    db->aiVersusLvl = LevelOfDifficult::Hard;
    db->aiTournamentLvl = LevelOfDifficult::Extreme;

    struct Case {
        const char* name;
        std::function<void()> launch;
        std::function<void(const EntityBattleInfo&)> check;
    };
    // The launches are stored as functions and run inside the loop, so each uses the manager of
    // the menu reopened after the previous row.
    const Case cases[] = {
        {"versus, both random",
         [&] { gm->LoadVersusGamePlay(); },
         [&](const EntityBattleInfo& r) {
             EXPECT_EQ(r.mode, GameMode::Versus);
             // Both heroes are drawn at random, so only the rules of the draw can be checked: two
             // different heroes, both unlocked.
             EXPECT_NE(r.playerId, r.enemyId);
             EXPECT_TRUE(db->GetUnlockHeroStatus(r.playerId)->status);
             EXPECT_TRUE(db->GetUnlockHeroStatus(r.enemyId)->status);
             EXPECT_EQ(r.difficult, LevelOfDifficult::Hard);
             EXPECT_FALSE(r.trial);
         }},
        {"versus, player picked",
         [&] {
             gm->ShowVersusModeView();  // the picks live on the versus view
             ModeVersus::Instance->playerHeroId = db->GetUnlockHeroes()[0]->id;
             // With -1 the opponent is left to the random draw, which must still avoid the
             // player's pick and choose an unlocked hero.
             ModeVersus::Instance->comHeroId = -1;
             ModeVersus::Instance->playerTrial = true;
             gm->LoadVersusGamePlay();
         },
         [&](const EntityBattleInfo& r) {
             EXPECT_EQ(r.playerId, db->GetUnlockHeroes()[0]->id);
             EXPECT_NE(r.enemyId, r.playerId);
             EXPECT_TRUE(db->GetUnlockHeroStatus(r.enemyId)->status);
             EXPECT_TRUE(r.trial);
         }},
        {"story",
         [&] {
             gm->ShowStoryModeView();
             StoryControllerV2::Instance->selectedStateId = 1;
             StoryControllerV2::Instance->selectedLevel = 4;
             gm->LoadStoryGamePlay();
         },
         [&](const EntityBattleInfo& r) {
             EXPECT_EQ(r.mode, GameMode::Story);
             EXPECT_EQ(r.playerId, db->GetStoryHero());
             // A story record names no opposing hero; the state and the level identify the fight
             // instead.
             EXPECT_EQ(r.enemyId, 0);
             EXPECT_EQ(r.storyState, 1);
             EXPECT_EQ(r.storyLevel, 4);
             EXPECT_EQ(r.difficult, LevelOfDifficult::Normal);
         }},
        {"tournament",
         [&] {
             // The first two ids of the bracket are the next pair, so the player is 7 and the
             // opponent 2. Starting with 7 keeps the ids from simply matching their positions.
             db->tournamentData = std::make_shared<EntityTournament>(std::vector<int>{7, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13,
                                                                                     14, 15, 16, 17},
                                                                    LevelOfDifficult::Extreme);
             gm->LoadTournamentGamePlay();
         },
         [&](const EntityBattleInfo& r) {
             EXPECT_EQ(r.mode, GameMode::Tournament);
             EXPECT_EQ(r.playerId, 7);
             EXPECT_EQ(r.enemyId, 2);
             EXPECT_EQ(r.difficult, LevelOfDifficult::Extreme);
         }},
        {"training",
         [&] {
             gm->selectHeroId = 5;
             gm->LoadTrainingGamePlay();
         },
         [&](const EntityBattleInfo& r) {
             EXPECT_EQ(r.mode, GameMode::Training);
             EXPECT_EQ(r.playerId, 5);
             // The opponent is checked for ready here, not for the unlock status that versus
             // requires.
             EXPECT_TRUE(db->GetUnlockHeroStatus(r.enemyId)->ready);
             EXPECT_EQ(r.difficult, LevelOfDifficult::Easy);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again before each launch, so that a mode which cleared the boosts would be caught in
        // its own row.
        db->battleBoosts.boostHp = true;
        auto before = db->battleInfo;
        c.launch();
        ASSERT_TRUE(db->battleInfo);
        ASSERT_NE(db->battleInfo, before);  // a new record
        const EntityBattleInfo& r = *db->battleInfo;
        // Every mode starts its record from the same values: a win, no stars and not yet updated.
        EXPECT_EQ(r.result, BattleResult::Win);
        EXPECT_EQ(r.battleStars, 0);
        EXPECT_FALSE(r.updated);
        c.check(r);
        EXPECT_TRUE(db->battleBoosts.boostHp);  // boosts travel untouched

        // A second launch while this one loads changes nothing.
        auto record = db->battleInfo;
        // A versus launch is tried whatever the row's mode. It must be ignored while the first is
        // loading, or it would replace the record the battle is about to read.
        gm->LoadVersusGamePlay();
        EXPECT_EQ(db->battleInfo, record);

        // Without the boot scene the manager's own loader activates the battle after 2 s.
        Seconds(1.8f);
        EXPECT_EQ(world->activeScene().buildIndex, 1);
        Seconds(0.5f);
        EXPECT_EQ(world->activeScene().buildIndex, 2);
        // Goes back to the menu, which gives the next row a new manager that is free to launch.
        Reopen();
        ASSERT_TRUE(gm);
    }
}

// Without a bracket there is no pair to fight, so the launch must stop before it writes a record
// or marks itself as running.
TEST_F(Launch, TournamentWithoutABracketLaunchesNothing) {
    Start();
    db->tournamentData.reset();
    auto before = db->battleInfo;
    gm->LoadTournamentGamePlay();
    EXPECT_EQ(db->battleInfo, before);
    EXPECT_FALSE(gm->launching());
    // Longer than the loader's 2 s delay, so a load started by mistake would have changed the
    // scene by now.
    Seconds(2.5f);
    EXPECT_EQ(world->activeScene().buildIndex, 1);
}

TEST_F(Launch, TheMenuReopensOnTheViewTheGameStateNames) {
    Start();
    // The main view names no mode of its own, and the selected mode is then Versus.
    const struct {
        GMView view;
        const char* node;
        GameMode mode;
    } cases[] = {
        {GMView::VersusView, "ModeVersus", GameMode::Versus},
        {GMView::StoryView, "ModeStory", GameMode::Story},
        {GMView::TournamentView, "ModeTournament", GameMode::Tournament},
        {GMView::MainView, GM::kMainViewName, GameMode::Versus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        // Set before the menu is reopened, because the manager reads it while opening.
        db->gmView = c.view;
        Reopen();
        EXPECT_EQ(gm->currentView(), c.node);
        EXPECT_EQ(Shown(std::string("Views/") + GM::kMainViewName), c.view == GMView::MainView);
        EXPECT_EQ(gm->gameModeSelected, c.mode);
        // Never reset by the manager; the bracket resets it once it has taken the battle's result.
        EXPECT_EQ(db->gmView, c.view == GMView::TournamentView ? GMView::MainView : c.view);
    }
}

// Tournament entry depends on the save: with inTournament false it leads to the hero chooser, with
// true straight to the bracket.
TEST_F(Launch, NavigationSetsTheModeAndTournamentEntryFollowsTheSave) {
    Start();
    gm->GoToTrainingMode();
    EXPECT_EQ(gm->currentView(), "ChooseSingleHero");
    EXPECT_EQ(gm->gameModeSelected, GameMode::Training);
    db->player()->inTournament = false;
    gm->GoToTournamentMode();
    // Training had already opened the chooser, so this shows that the tournament entry does not
    // leave it.
    EXPECT_EQ(gm->currentView(), "ChooseSingleHero");
    db->player()->inTournament = true;
    gm->GoToTournamentMode();
    EXPECT_EQ(gm->currentView(), "ModeTournament");
    EXPECT_EQ(gm->gameModeSelected, GameMode::Tournament);

    // The chooser's pick becomes the tournament hero; the bracket opens 0.1 s later.
    gm->ShowSelectSingleHeroView();
    ChooseSingleHeroCtrl::Instance->selectedHeroId = 4;
    gm->SelectTournamentHeroId();
    // The hero is stored at once and only the change of view waits, which is why the chooser is
    // still current on the next line.
    EXPECT_EQ(db->GetTournamentHero(), 4);
    EXPECT_EQ(gm->currentView(), "ChooseSingleHero");
    Seconds(0.15f);
    EXPECT_EQ(gm->currentView(), "ModeTournament");

    // An unknown name is refused with false and the current view stays open.
    EXPECT_FALSE(gm->ShowView("NoSuchView"));
    EXPECT_EQ(gm->currentView(), "ModeTournament");
}

using Services = MenuTest;

// The hub normally outlives a menu visit, so the menu makes one only if it finds none; a second
// one would split the state that the prompts read.
TEST_F(Services, StartedAloneTheMenuMakesTheReporterAndTheHub) {
    Start();
    ae::GameObject* reporter = ae::GameObject::Find("reporter");
    ae::GameObject* hubObject = ae::GameObject::Find("interface");
    ASSERT_TRUE(hubObject);
    ASSERT_TRUE(QB_Interface::Current());
    EXPECT_EQ(QB_Interface::Current()->gameObject(), hubObject);
    EXPECT_TRUE(QB_Interface::Current()->reporter);
    // The lookup by name may find nothing, so the objects are compared only if it did; the hub
    // must have a reporter either way.
    if (reporter) { EXPECT_EQ(QB_Interface::Current()->reporter.get(), reporter); }
    // A second visit finds the hub and makes no other.
    Reopen();
    EXPECT_EQ(world->FindObjectsOfType<QB_Interface>(true).size(), 1u);
}

TEST_F(Services, TheMainViewsMoreGamesButtonOpensTheHubsLink) {
    Start();
    std::vector<std::string> opened;
    // Records the address instead of opening a browser, and returns true to report success.
    ae::Links::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    QB_Interface::Current()->linkMoreAndroid = "https://auraduel.example/games";
    Frames(1);
    EXPECT_TRUE(Shown("TopBar/BtnMoreGame"));
    ASSERT_TRUE(Tap("TopBar/BtnMoreGame"));
    // Comparing the whole list also proves that one tap opens the link exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://auraduel.example/games"});
    // Only the main view has it: Back takes its corner on the others.
    gm->ShowSelectModesView();
    Frames(1);
    EXPECT_FALSE(Shown("TopBar/BtnMoreGame"));
    EXPECT_TRUE(Tap("TopBar/BtnBack"));
    EXPECT_EQ(gm->currentView(), GM::kMainViewName);
    // The opener captures a local list by reference, so it is removed before that list goes out of
    // scope.
    ae::Links::SetOpener(nullptr);
}

// The hooks let the shop and the game state call the menu without holding the manager. They are
// filled while the menu is open and must be empty once it is gone, or a call would reach a
// destroyed manager.
TEST_F(Services, TheGameStateAndTheShopReachTheMenuOnlyWhileItIsOpen) {
    Start();
    ASSERT_TRUE(StoreMenuHooks::Get().showReceiveRewardCoin);
    StoreMenuHooks::Get().showReceiveRewardCoin(300);
    EXPECT_TRUE(Shown("Panels/PanelReceive/Card/Items/ItemCoin"));
    // Loading the battle scene closes the menu, and the two frames let the change finish before
    // the hooks are checked.
    world->LoadScene(2);
    Frames(2);
    EXPECT_FALSE(GM::Instance);
    EXPECT_FALSE(StoreMenuHooks::Get().showReceiveRewardCoin);
    EXPECT_FALSE(DbHooks::Get().startMenu);
}

}  // namespace
}  // namespace menu_test
