// The menu as a new player meets it from the boot scene: a way back from every view and panel
// that the main view opens, a Training fight through the menu and back, and the menu's autoplay.
#include "scenario/battle_fixture.h"

#include "app/game_scenes.h"
#include "data/db_quest.h"
#include "engine/input/raw_input.h"
#include "engine/ui/format.h"
#include "engine/ui/ui.h"
#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "menu/shell/gm.h"
#include "menu/autoplay/menu_autoplay.h"
#include "menu/shell/menu_parts.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace battle_test {
namespace {

class MenuRoads : public BattleTest {
protected:
    std::string dir, savedDir;
    Db* gameState = nullptr;
    ae::GameObject* menu = nullptr;

    void SetUp() override {
        BattleTest::SetUp();
        char tmpl[] = "/tmp/menu_roads_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        savedDir = ae::Prefs::DataDir();
        ae::Prefs::SetDataDir(dir);
        ae::Prefs::Set(ae::PrefStore::OpenFile(dir + "/prefs.db"));  // the save on disk, as the game keeps it
    }
    void TearDown() override {
        BattleTest::TearDown();
        ae::Prefs::SetDataDir(savedDir);
        std::filesystem::remove_all(dir);
    }

    // A new world from the boot scene, stepped until the menu shows.
    void Boot(std::uint64_t seed) {
        world.reset();
        HeroesUnlockData::RestoreShippedRows();
        ae::Random::InitState(seed);
        world = std::make_unique<ae::World>();
        world->time.fixedDeltaTime = kFrame;
        RegisterGameScenes(*world);
        world->LoadScene(0);
        for (int i = 0; i < 60 * 10 && !(GM::Instance && world->activeScene().buildIndex == 1); ++i) world->Step(kFrame);
        world->Step(kFrame);
        gameState = ae::FindObjectOfType<Db>(true);
        ASSERT_TRUE(gameState && gameState->loadDbSuccess());
        menu = ae::GameObject::Find("MenuCanvas");
        ASSERT_TRUE(menu && GM::Instance);
    }
    // Steps until done holds; false when it does not within maxFrames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 10) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world->Step(kFrame);
        }
        return done();
    }
    // From a launch on the menu to the fight under way, then back on the menu once leave() has
    // been pressed in the battle.
    void FightAndBack(GameMode mode, const std::function<void()>& leave) {
        ASSERT_TRUE(StepUntil([] { return GPV3::Instance && GPV3::Instance->gameLaunching; }));
        EXPECT_EQ(world->activeScene().buildIndex, 2);
        ASSERT_TRUE(gameState->battleInfo);
        EXPECT_EQ(gameState->battleInfo->mode, mode);
        leave();
        ASSERT_TRUE(StepUntil([&] { return world->activeScene().buildIndex == 1 && GM::Instance; }));
        world->Step(kFrame);
        menu = ae::GameObject::Find("MenuCanvas");
        ASSERT_TRUE(menu);
        EXPECT_EQ(ae::Time::timeScale(), 1.f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    bool Shown(const std::string& path) const {
        ae::GameObject* go = ae::ui::Find(menu, path);
        return go && go->activeInHierarchy();
    }
    std::string Text(const std::string& path) const {
        auto* label = ae::ui::Find<ae::UILabel>(menu, path);
        return label ? label->text : "<none>";
    }
    // A key pressed for one frame and let go in the next, as the program's loop sees it.
    void Press(ae::Key key) {
        for (bool down : {true, false}) {
            ae::RawInput::BeginFrame();
            ae::RawInput::SetKey(key, down);
            world->Step(kFrame);
        }
        ae::RawInput::BeginFrame();
    }
};

// Every view the main view leads to, reached by its buttons: it has a Back button, and both
// Back and Escape lead to the view it came from, then on to the main view.
TEST_F(MenuRoads, EveryViewHasAWayBack) {
    struct Case {
        const char* view;
        std::vector<const char*> clicks;  // from the main view
        const char* back;
    };
    const Case cases[] = {
        {"SelectModes", {"Views/MainView/BtnPlay"}, "MainView"},
        {"ModeVersus", {"Views/MainView/BtnPlay", "Views/SelectModes/Content/ContentVersus/BtnGo"}, "SelectModes"},
        {"ModeStory",
         {"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnStory", "Views/SelectModes/Content/ContentStory/BtnGo"},
         "SelectModes"},
        {"ChooseSingleHero",
         {"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnTournament",
          "Views/SelectModes/Content/ContentTournament/BtnNewTournament"},
         "SelectModes"},
        {"ChooseSingleHero",
         {"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnTraining",
          "Views/SelectModes/Content/ContentTraining/BtnGo"},
         "SelectModes"},
        {"ChooseSingleHero",
         {"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnStory", "Views/SelectModes/Content/ContentStory/BtnGo",
          "Views/ModeStory/Map/Content/State0/Level0", "Panels/PanelStoryAttack/Card/BtnFight"},
         "ModeStory"},
        {"Heroes", {"Views/MainView/Buttons/BtnHeroes"}, "MainView"},
        {"Store", {"Views/MainView/Buttons/BtnShop"}, "MainView"},
        {"Store", {"TopBar/Gems/BtnAdd"}, "MainView"},
    };
    Boot(32);
    for (const Case& c : cases) {
        for (bool escape : {false, true}) {
            SCOPED_TRACE(std::string(c.view) + (escape ? " by Escape" : " by Back"));
            for (const char* click : c.clicks) {
                ASSERT_TRUE(ae::ui::Click(menu, click)) << click;
            }
            Frames(2);
            ASSERT_EQ(GM::Instance->currentView(), c.view);
            EXPECT_TRUE(Shown("TopBar/BtnBack"));
            for (std::string at = c.view; at != "MainView";) {
                const MenuPart* part = MenuParts::Find(at);
                ASSERT_TRUE(part);
                if (escape)
                    Press(ae::Key::Escape);
                else
                    ASSERT_TRUE(ae::ui::Click(menu, "TopBar/BtnBack"));
                Frames(1);
                if (at == c.view) {
                    EXPECT_EQ(GM::Instance->currentView(), c.back);
                }
                ASSERT_NE(GM::Instance->currentView(), at) << "stuck on " << at;
                at = GM::Instance->currentView();
            }
            EXPECT_FALSE(Shown("TopBar/BtnBack"));
        }
    }
}

// Every panel the main view and the top bar open closes with its own button and with Escape,
// over the main view, and the main view is usable again.
TEST_F(MenuRoads, EveryPanelCloses) {
    struct Case {
        const char* panel;
        std::vector<const char*> opens;  // from the main view
        const char* close;               // under the panel
    };
    const Case cases[] = {
        {"PanelQA", {"Views/MainView/Buttons/BtnQuests"}, "Card/BtnClose"},
        {"PanelLuckyWheel", {"Views/MainView/Buttons/BtnWheel"}, "View/Card/BtnClose"},
        {"PanelDaily", {"Views/MainView/Buttons/BtnDailyGift"}, "View/Body/Card/BtnLater"},
        {"PanelSetting", {"TopBar/BtnSetting"}, "Card/BtnClose"},
        {"PanelControl", {"TopBar/BtnSetting", "Panels/PanelSetting/Card/BtnControl"}, "Card/BtnClose"},
    };
    Boot(33);
    for (const Case& c : cases) {
        for (bool escape : {false, true}) {
            SCOPED_TRACE(std::string(c.panel) + (escape ? " by Escape" : " by its button"));
            for (const char* open : c.opens) {
                ASSERT_TRUE(ae::ui::Click(menu, open)) << open;
            }
            Frames(2);
            const std::string panel = std::string("Panels/") + c.panel;
            ASSERT_TRUE(Shown(panel));
            if (escape) {
                // Escape closes the topmost panel, then the one under it; the view stays.
                for (int i = 0; i < 3 && (Shown(panel) || Shown("Panels/PanelSetting")); ++i) Press(ae::Key::Escape);
            } else {
                ASSERT_TRUE(ae::ui::Click(menu, panel + "/" + c.close));
                if (Shown("Panels/PanelSetting")) {
                    ASSERT_TRUE(ae::ui::Click(menu, "Panels/PanelSetting/Card/BtnClose"));
                }
            }
            Frames(2);
            EXPECT_FALSE(Shown(panel));
            EXPECT_FALSE(Shown("Panels/PanelSetting"));
            EXPECT_EQ(GM::Instance->currentView(), "MainView");
            ASSERT_TRUE(ae::ui::Click(menu, "Views/MainView/BtnPlay"));
            EXPECT_EQ(GM::Instance->currentView(), "SelectModes");
            GM::Instance->ShowMainView();
        }
    }
}

// Training: a hero chosen, the fight left through the pause panel's quit, and the menu again
// with nothing counted; the next launch is not refused as one already under way.
TEST_F(MenuRoads, TrainingLeftThroughThePausePanel) {
    Boot(34);
    const int coins = gameState->player()->coins;
    const int versus = DbQuest::Instance()->nDailyVersus;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(ae::ui::Click(menu, "Views/MainView/BtnPlay"));
        ASSERT_TRUE(ae::ui::Click(menu, "Views/SelectModes/Tabs/BtnTraining"));
        ASSERT_TRUE(ae::ui::Click(menu, "Views/SelectModes/Content/ContentTraining/BtnGo"));
        ASSERT_EQ(GM::Instance->currentView(), "ChooseSingleHero");
        Press(ae::Key::Enter);  // the view's primary action: fight with the chosen hero
        FightAndBack(GameMode::Training, [&] {
            ae::GameObject* hud = ae::GameObject::Find("HUDCanvas");
            ASSERT_TRUE(hud);
            ASSERT_TRUE(ae::ui::Click(hud, "BtnPause"));
            EXPECT_EQ(ae::Time::timeScale(), 0.f);
            ASSERT_TRUE(ae::ui::Click(hud, "PanelPause/Card/BtnQuit"));
            ASSERT_TRUE(ae::ui::Click(hud, "PanelPause/PanelQuit/Card/BtnYes"));
        });
        EXPECT_EQ(GM::Instance->currentView(), "MainView");
        EXPECT_EQ(gameState->battleInfo->result, BattleResult::Launch);  // no result written
        EXPECT_EQ(gameState->player()->coins, coins);
        EXPECT_EQ(DbQuest::Instance()->nDailyVersus, versus);
    }
}

// Under --autoplay, from a first boot: the free wheel spin taken, then fight after fight through
// the menu in the round of roads (the story's next level from the map, a Training fight left
// through the pause panel), the Versus fight counted, and the menu again after each; nothing
// goes wrong on the way.
TEST_F(MenuRoads, AutoplayFightsRoundAfterRoundThroughTheMenu) {
    ae::AppOptions::Get().autoplay = true;
    MenuAutoplay::visits = 0;
    const std::size_t errors = ae::Log::Count(ae::LogLevel::Error);
    Boot(36);
    std::vector<GameMode> fights;
    int lastScene = 1;
    const bool fought = StepUntil([&] {
        const int scene = world->activeScene().buildIndex;
        if (scene == 2 && lastScene == 1) fights.push_back(gameState->battleInfo->mode);
        lastScene = scene;
        return fights.size() == 3 && scene == 1 && GM::Instance;
    }, 60 * 60 * 30);
    ae::AppOptions::Get().autoplay = false;
    ASSERT_TRUE(fought);
    Frames(1);
    EXPECT_EQ(fights, (std::vector<GameMode>{GameMode::Versus, GameMode::Story, GameMode::Training}));
    EXPECT_EQ(MenuAutoplay::visits, 4);
    EXPECT_EQ(DbQuest::Instance()->nVersus, 1);
    EXPECT_EQ(gameState->player()->nSpin, 1);  // the first visit's free spin; then it waits
    EXPECT_EQ(ae::Log::Count(ae::LogLevel::Error), errors);
}

// Under --autoplay, the tournament road from boot: a new tournament through mode selection and the
// chooser, its rounds fought one after another from the bracket until it ends, the reward taken
// when the final is won, and then the next road (Versus) in turn.
TEST_F(MenuRoads, AutoplayPlaysAWholeTournamentThenGoesOn) {
    ae::AppOptions::Get().autoplay = true;
    MenuAutoplay::visits = 0;
    MenuAutoplay::nextRoad = MenuAutoplay::RoadIndex("tournament");
    const std::size_t errors = ae::Log::Count(ae::LogLevel::Error);
    Boot(41);
    const int coins = gameState->player()->coins;
    std::vector<GameMode> fights;
    std::vector<int> wins;  // battles won by the player's slot when each fight starts
    bool bracketOnReturn = true, wasIn = false;
    int lastScene = 1;
    const bool done = StepUntil([&] {
        const int scene = world->activeScene().buildIndex;
        if (scene == 2 && lastScene == 1) fights.push_back(gameState->battleInfo->mode);
        if (scene == 1 && lastScene == 2 && GM::Instance && fights.back() == GameMode::Tournament) {
            // The menu comes back on the bracket after each tournament fight.
            world->Step(kFrame);
            menu = ae::GameObject::Find("MenuCanvas");
            bracketOnReturn = bracketOnReturn && Shown("Views/ModeTournament");
        }
        lastScene = scene;
        wasIn = wasIn || gameState->player()->inTournament;
        return !fights.empty() && fights.back() != GameMode::Tournament;
    }, 60 * 60 * 60);
    ae::AppOptions::Get().autoplay = false;
    ASSERT_TRUE(done);
    EXPECT_TRUE(wasIn);
    EXPECT_TRUE(bracketOnReturn);
    ASSERT_GE(fights.size(), 2u);
    const std::size_t rounds = fights.size() - 1;
    EXPECT_LE(rounds, 4u);
    for (std::size_t i = 0; i < rounds; ++i) EXPECT_EQ(fights[i], GameMode::Tournament) << i;
    EXPECT_EQ(fights.back(), GameMode::Versus);  // the road after the tournament's
    EXPECT_FALSE(gameState->player()->inTournament);
    ASSERT_TRUE(gameState->tournamentData);
    EXPECT_TRUE(gameState->tournamentData->end);
    EXPECT_EQ(DbQuest::Instance()->nTournament, static_cast<int>(rounds));
    // A champion has played four rounds and been paid the final's reward once.
    const bool champion = DbQuest::Instance()->nCompleteTournament == 1;
    EXPECT_EQ(champion, rounds == 4u);
    if (champion) {
        const EntityReward reward = gameState->GetTournamentReward(gameState->tournamentData->difficult);
        EXPECT_GE(gameState->player()->coins, coins + reward.coin);
    }
    EXPECT_EQ(ae::Log::Count(ae::LogLevel::Error), errors);
}

// Under --autoplay, a visit that can pay for a locked hero unlocks one (and only one) in the Heroes
// gallery through its buttons, paying its price, then goes on to its fight; a visit that cannot
// pay for any leaves the heroes as they were.
TEST_F(MenuRoads, AutoplayUnlocksAHeroWhenItCanAffordOne) {
    struct Case {
        const char* name;
        bool affordable;
    };
    for (const Case& c : {Case{"rich", true}, Case{"priced out", false}}) {
        SCOPED_TRACE(c.name);
        ae::AppOptions::Get().autoplay = true;
        MenuAutoplay::visits = 0;
        MenuAutoplay::nextRoad = 0;
        Boot(43);
        // The first visit waits a moment before it acts: set the purse (or the prices) now.
        const auto locked = gameState->GetLockHeroes();
        ASSERT_FALSE(locked.empty());
        if (c.affordable) {
            gameState->player()->coins = 1000000;
            gameState->player()->gems = 100000;
        } else {
            for (const auto& r : locked) r->price = 1e9f;
        }
        const int spentCoins = DbQuest::Instance()->nSpendCoin, spentGems = DbQuest::Instance()->nSpendGem;
        ASSERT_TRUE(StepUntil([&] { return GM::Instance && GM::Instance->launching(); }, 60 * 120));
        ae::AppOptions::Get().autoplay = false;
        std::vector<std::shared_ptr<EntityUnlock>> unlocked;
        for (const auto& r : locked)
            if (r->status) unlocked.push_back(r);
        if (!c.affordable) {
            EXPECT_TRUE(unlocked.empty());
            continue;
        }
        ASSERT_EQ(unlocked.size(), 1u);
        const EntityUnlock& hero = *unlocked[0];
        ASSERT_TRUE(hero.type == UnlockType::Coin || hero.type == UnlockType::Gem);
        const int price = static_cast<int>(hero.price);
        // The purse is what was set, plus every gain on the way (gains feed the spend counters),
        // less the price.
        const int gainedCoins = DbQuest::Instance()->nSpendCoin - spentCoins;
        const int gainedGems = DbQuest::Instance()->nSpendGem - spentGems;
        const bool coins = hero.type == UnlockType::Coin;
        EXPECT_EQ(gameState->player()->coins, 1000000 + gainedCoins - (coins ? price : 0));
        EXPECT_EQ(gameState->player()->gems, 100000 + gainedGems - (coins ? 0 : price));
        EXPECT_TRUE(gameState->GetUnlockHeroStatus(hero.id)->status);
    }
}

// Under --autoplay, a visit takes every shop pack that is due, watching the video packs' videos to
// their end; the next visit finds them all waiting on their cooldowns and takes none again.
TEST_F(MenuRoads, AutoplayTakesTheShopPacksThatAreDue) {
    const char* const packs[] = {"shopPackCoins", "shopPackGems", "shopCoinVideo", "shopCoinHour",
                                 "shopGemVideo",  "shopGemHour",  "shopFreeCoins", "shopFreeGems"};
    ae::AppOptions::Get().autoplay = true;
    MenuAutoplay::visits = 0;
    MenuAutoplay::nextRoad = 0;
    Boot(47);
    const int coins = DbQuest::Instance()->nSpendCoin, gems = DbQuest::Instance()->nSpendGem;
    ASSERT_TRUE(StepUntil([&] { return GM::Instance && GM::Instance->launching(); }, 60 * 180));
    ae::AppOptions::Get().autoplay = false;
    std::map<std::string, std::string> due;
    for (const char* key : packs) {
        due[key] = ae::Prefs::Get().GetString(key, "");
        const auto next = ae::Clock::ParseGeneral(due[key]);
        ASSERT_TRUE(next.has_value()) << key << ": " << due[key];
        EXPECT_GT(*next, ae::Clock::SteadyNow()) << key;
    }
    EXPECT_EQ(ae::Prefs::Get().GetInt("numRewardToday", 0), 6);  // one video per video pack
    // The packs' coins and gems, on top of whatever else the visit gained.
    EXPECT_GE(DbQuest::Instance()->nSpendCoin - coins, 2000 + 200 + 1000 + 500);
    EXPECT_GE(DbQuest::Instance()->nSpendGem - gems, 25 + 3 + 15 + 5);

    ae::AppOptions::Get().autoplay = true;
    MenuAutoplay::visits = 0;
    Boot(47);
    ASSERT_TRUE(StepUntil([&] { return GM::Instance && GM::Instance->launching(); }, 60 * 180));
    ae::AppOptions::Get().autoplay = false;
    for (const char* key : packs) EXPECT_EQ(ae::Prefs::Get().GetString(key, ""), due[key]) << key;
    EXPECT_EQ(ae::Prefs::Get().GetInt("numRewardToday", 0), 6);
}

// The game stopped and started again (a new world on the same save) with a story under way and
// a tournament between rounds: both are found where they were, through the menu, and autoplay goes
// on with the same bracket.
TEST_F(MenuRoads, ARestartFindsTheStoryAndTheTournamentWhereTheyWere) {
    ae::AppOptions::Get().autoplay = true;
    MenuAutoplay::visits = 0;
    MenuAutoplay::nextRoad = MenuAutoplay::RoadIndex("story");
    Boot(44);
    int lastScene = 1;
    bool storyFought = false, tournamentFought = false;
    // Story first, then Training, then a tournament whose first round is won.
    const bool midway = StepUntil([&] {
        const int scene = world->activeScene().buildIndex;
        if (scene == 2 && lastScene == 1) {
            storyFought = storyFought || gameState->battleInfo->mode == GameMode::Story;
            tournamentFought = tournamentFought || gameState->battleInfo->mode == GameMode::Tournament;
        }
        lastScene = scene;
        return tournamentFought && scene == 1 && GM::Instance && MenuAutoplay::visits >= 4 &&
               gameState->player()->inTournament && gameState->tournamentData &&
               gameState->tournamentData->currentState != TournamentState::Knockout;
    }, 60 * 60 * 60);
    ae::AppOptions::Get().autoplay = false;
    ASSERT_TRUE(midway) << "story fought " << storyFought << ", tournament fought " << tournamentFought;
    EXPECT_TRUE(storyFought);
    const int state = gameState->GetCurrentStoryState(), level = gameState->GetCurrentStoryLvl();
    EXPECT_GT(state * 9 + level, 0);  // the story has moved on
    const std::vector<int> stars = gameState->storyLevels;
    const EntityTournament bracket = *gameState->tournamentData;

    Boot(42);  // a new world on the same save
    EXPECT_EQ(gameState->GetCurrentStoryState(), state);
    EXPECT_EQ(gameState->GetCurrentStoryLvl(), level);
    EXPECT_EQ(gameState->storyLevels, stars);
    ASSERT_TRUE(gameState->player()->inTournament);
    // The tournament tab offers to continue, straight to the bracket as it was.
    for (const char* path : {"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnTournament"}) {
        ae::ui::Click(menu, path);
        Frames(30);
    }
    EXPECT_TRUE(Shown("Views/SelectModes/Content/ContentTournament/BtnContinue"));
    EXPECT_FALSE(Shown("Views/SelectModes/Content/ContentTournament/BtnNewTournament"));
    ae::ui::Click(menu, "Views/SelectModes/Content/ContentTournament/BtnContinue");
    Frames(30);
    ASSERT_TRUE(Shown("Views/ModeTournament/BtnFight/Btn"));
    ASSERT_TRUE(gameState->tournamentData);
    EXPECT_EQ(gameState->tournamentData->heroIds, bracket.heroIds);
    EXPECT_EQ(gameState->tournamentData->heroResults, bracket.heroResults);
    EXPECT_EQ(gameState->tournamentData->currentState, bracket.currentState);
    EXPECT_EQ(gameState->tournamentData->difficult, bracket.difficult);
    // The story map opens on the level it was at.
    GM::Instance->ShowMainView();
    for (const char* path : {"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnStory",
                             "Views/SelectModes/Content/ContentStory/BtnGo"}) {
        ae::ui::Click(menu, path);
        Frames(30);
    }
    const std::string next = "Views/ModeStory/Map/Content/State" + std::to_string(state) + "/Level" + std::to_string(level);
    ASSERT_TRUE(Shown(next));
    EXPECT_TRUE(ae::ui::Find<ae::UIButton>(menu, next)->IsInteractable());

    // Autoplay, started again, fights the bracket's next round before any other road.
    ae::AppOptions::Get().autoplay = true;
    MenuAutoplay::nextRoad = 0;
    Boot(43);
    const std::vector<int> expected = bracket.GetCurrentBattleOfPlayer();
    ASSERT_TRUE(StepUntil([&] { return world->activeScene().buildIndex == 2 && gameState->battleInfo; }, 60 * 120));
    ae::AppOptions::Get().autoplay = false;
    EXPECT_EQ(gameState->battleInfo->mode, GameMode::Tournament);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(gameState->battleInfo->playerId, expected[0]);
    EXPECT_EQ(gameState->battleInfo->enemyId, expected[1]);
}

// On a later day the start-up prompts open, and autoplay takes the login gift and the spin.
TEST_F(MenuRoads, AutoplayAnswersTheStartUpPromptsOfANewDay) {
    Boot(37);  // the first run records its day
    const int day = gameState->rewardDay();
    const int coins = gameState->player()->coins;
    ae::Clock::SetNowOverride([] { return ae::DateTime{2024, 6, 13, 10, 0, 0}; });
    ae::AppOptions::Get().autoplay = true;
    MenuAutoplay::visits = 0;
    Boot(37);
    ASSERT_TRUE(Shown("Panels/PanelDaily"));
    const bool answered = StepUntil([&] { return gameState->rewardDay() != day; }, 60 * 20);
    ASSERT_TRUE(StepUntil([&] { return GM::Instance && GM::Instance->launching(); }, 60 * 180));
    ae::AppOptions::Get().autoplay = false;
    EXPECT_TRUE(answered);
    EXPECT_GT(gameState->player()->coins, coins);
    EXPECT_GE(gameState->player()->nSpin, 1);
    EXPECT_FALSE(Shown("Panels/PanelDaily"));
    EXPECT_FALSE(Shown("Panels/PanelLuckyWheel"));
}

}  // namespace
}  // namespace battle_test
