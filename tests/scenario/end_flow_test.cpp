// The end of whole fights in each mode: from the menu's record in Db.battleInfo through the
// knock-out and the result panels to what the game state holds when the scene is left.
#include "battle/scene/gpui_ctrl.h"
#include "data/db_quest.h"
#include "data/story_lvls_data.h"
#include "engine/device/scene_loader.h"
#include "engine/ui/ui.h"
#include "scenario/battle_fixture.h"
#include "services/g_boot.h"

namespace battle_test {
namespace {

constexpr int kMaxFightFrames = 60 * 60 * 12;
constexpr int kMenu = 1;

class EndFlow : public BattleTest {
protected:
    // The menu placeholder as build index 1, and the quest store beside the game state.
    void NewEndWorld(std::uint64_t seed) {
        NewWorld(seed);
        world->RegisterScene(kMenu, "Menu", [] { return ae::GameObject::Create("MenuMarker") != nullptr; });
        quests = DbQuest::Instance();
        world->Step(kFrame);
    }
    // The boot object as the game starts it: it loads the menu first.
    void AddBoot() {
        ae::GameObject* go = ae::GameObject::Create("GBoot");
        auto* loader = go->AddComponent<ae::SceneLoader>();
        go->AddComponentInit<GBoot>([&](GBoot& b) { b.sceneLoader = loader; });
        ASSERT_LT(FramesUntil([&] { return ActiveScene() == kMenu; }, 600), 600);
    }
    int ActiveScene() const { return world->activeScene().buildIndex; }

    // Plays the fight with the bot until the knock-out; the player's HP share and the clock then.
    void PlayToKnockOut(std::uint64_t botSeed) {
        PlayOut(botSeed, kMaxFightFrames);
        ASSERT_TRUE(Ended()) << "no knock-out";
        endTime = gp->BattleTime();
        endHp = player()->hp();
        endMaxHp = player()->maxHp;
    }
    // Plays the fight with the bot until one side is down to half its HP (or a minute passes),
    // then wins it with the developer's knock-out, so a won fight's flow does not hang on which
    // side the bot's fight would favour. The grade still reads a real clock and HP.
    void PlayToWin(std::uint64_t botSeed) {
        BattleBot::Attach(botSeed);
        FramesUntil([&] { return gp->gameLaunching; }, 600);
        auto half = [](const InputControllerV3* c) { return c->hp() < c->maxHp / 2; };
        FramesUntil([&] { return Ended() || half(player()) || half(enemy()); }, 60 * 60);
        if (!Ended()) gp->EndgameTest(true);
        ASSERT_LT(FramesUntil([&] { return Ended(); }, 60), 60) << "no knock-out";
        ASSERT_TRUE(PlayerWon());
        endTime = gp->BattleTime();
        endHp = player()->hp();
        endMaxHp = player()->maxHp;
        ASSERT_GT(endHp, 0);
        EXPECT_LT(endTime, GPV3::kBattleTime);  // the clock ran
    }
    bool PlayerWon() const { return gp->battleInfo->result == BattleResult::Win; }

    ae::UIButton* WinButton(const char* path) const {
        return ae::ui::Find<ae::UIButton>(GPUICtrl::Instance->panelWin->gameObject(), path);
    }
    ae::UIButton* LossButton(const char* path) const {
        return ae::ui::Find<ae::UIButton>(GPUICtrl::Instance->panelLoss.get(), path);
    }
    bool Shown(ae::GameObject* go) const { return go && go->activeInHierarchy(); }
    bool WinShown() const { return Shown(GPUICtrl::Instance->panelWin->gameObject()); }
    bool LossShown() const { return Shown(GPUICtrl::Instance->panelLoss.get()); }

    DbQuest* quests = nullptr;
    int endTime = 0;
    float endHp = 0, endMaxHp = 0;
};

// Versus, won: graded, rewarded, counted; receive credits once, then the menu opens at the
// versus view through the manager's own loader (no boot object).
TEST_F(EndFlow, VersusWinReceivesAndReturnsToTheVersusView) {
    NewEndWorld(21);
    Fight(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy));
    ASSERT_TRUE(gp->isGameReady);
    ASSERT_NO_FATAL_FAILURE(PlayToWin(5));
    int stars = GPV3::StarGrade(endTime, endHp, endMaxHp);
    EXPECT_EQ(db->battleInfo->battleStars, stars);
    EXPECT_EQ(gp->gameReward.coin, db->GetCurrentVersusReward().coin);
    EXPECT_TRUE(Shown(GPUICtrl::Instance->koPanel->gameObject()));
    EXPECT_FALSE(Shown(GPUICtrl::Instance->btnPause.get()));
    int versusBefore = quests->nDailyVersus;

    Frames(static_cast<int>(4.2f / kFrame));  // just before the counters
    EXPECT_EQ(quests->nDailyVersus, versusBefore);
    Frames(static_cast<int>(0.2f / kFrame));
    EXPECT_EQ(quests->nDailyVersus, versusBefore + 1);
    EXPECT_FALSE(WinShown());
    Frames(static_cast<int>(0.6f / kFrame));
    ASSERT_TRUE(WinShown());

    int coins = db->player()->coins;
    ae::UIButton* receive = WinButton("Card/BtnRewards/BtnReceive");
    ASSERT_TRUE(receive && receive->Click());
    receive->Click();  // a second press starts nothing more
    gp->ReceiveRewards();
    Frames(static_cast<int>(2.f / kFrame));
    EXPECT_EQ(db->player()->coins, coins + gp->gameReward.coin);
    EXPECT_EQ(db->gmView, GMView::VersusView);
    EXPECT_EQ(FramesUntil([&] { return ActiveScene() == kMenu; }, 300) < 300, true);
    EXPECT_EQ(db->battleInfo->result, BattleResult::Win);
    EXPECT_EQ(db->battleInfo->battleStars, stars);
    EXPECT_EQ(db->player()->coins, coins + db->GetCurrentVersusReward().coin);
}

// Story, won: receive, the stars stored with the navigation, then next loads the following level
// of the chapter with the same record.
TEST_F(EndFlow, StoryWinStoresStarsAndNextLoadsTheFollowingLevel) {
    NewEndWorld(31);
    AddBoot();
    Fight(EntityBattleInfo(GameMode::Story, 0, 0, 0, LevelOfDifficult::Easy));
    ASSERT_TRUE(gp->isGameReady);
    auto record = db->battleInfo;
    ASSERT_NO_FATAL_FAILURE(PlayToWin(4));
    int stars = GPV3::StarGrade(endTime, endHp, endMaxHp);
    EXPECT_EQ(record->battleStars, stars);
    EXPECT_GT(gp->gameReward.coin, 0);

    ASSERT_LT(FramesUntil([&] { return WinShown(); }, 400), 400);
    int coins = db->player()->coins;
    ASSERT_TRUE(WinButton("Card/BtnRewards/BtnReceive")->Click());
    ae::UIButton* next = WinButton("Card/BtnsNavStory/BtnNext");
    ASSERT_LT(FramesUntil([&] { return Shown(next->gameObject()); }, 300), 300);
    EXPECT_EQ(db->player()->coins, coins + gp->gameReward.coin);
    EXPECT_EQ(db->player()->storyLevels[0], stars);

    GPV3* first = gp;
    ASSERT_TRUE(next->Click());
    EXPECT_EQ(record->storyLevel, 1);
    EXPECT_EQ(record->result, BattleResult::Launch);
    ASSERT_LT(FramesUntil([&] { return GPV3::Instance && GPV3::Instance.get() != first; }, 400), 400);
    Frames(1);
    gp = GPV3::Instance.get();
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_EQ(gp->battleInfo, record);  // still the game state's record
    EXPECT_EQ(gp->battleInfo->storyLevel, 1);
    EXPECT_TRUE(gp->isGameReady);
}

// Tournament: counted after the knock-out, then the menu opens at the bracket with the outcome
// in Db.battleInfo; nothing waits for a button.
TEST_F(EndFlow, TournamentReturnsToTheBracket) {
    NewEndWorld(41);
    AddBoot();
    Fight(EntityBattleInfo(GameMode::Tournament, 7, 2, LevelOfDifficult::Normal));
    ASSERT_TRUE(gp->isGameReady);
    int before = quests->nDailyTournament, achieved = quests->nTournament;
    PlayToKnockOut(5);
    BattleResult result = gp->battleInfo->result;
    Frames(static_cast<int>(4.3f / kFrame));
    EXPECT_EQ(quests->nDailyTournament, before + 1);
    EXPECT_EQ(quests->nTournament, achieved + 1);
    EXPECT_EQ(db->gmView, GMView::TournamentView);
    EXPECT_FALSE(WinShown());
    EXPECT_FALSE(LossShown());
    EXPECT_LT(FramesUntil([&] { return ActiveScene() == kMenu; }, 300), 300);
    EXPECT_EQ(db->battleInfo->result, result);
}

// Training: the computer cannot be knocked out, so the fight runs until the player quits from the
// pause panel; the record keeps result Launch and the menu opens at the main view.
TEST_F(EndFlow, TrainingWaitsForQuit) {
    NewEndWorld(51);
    Fight(EntityBattleInfo(GameMode::Training, 3, 12, LevelOfDifficult::Normal));
    ASSERT_TRUE(gp->isGameReady);
    BattleBot::Attach(6);
    FramesUntil([&] { return gp->gameLaunching; }, 600);
    Frames(60 * 60);
    EXPECT_EQ(db->battleInfo->result, BattleResult::Launch);
    EXPECT_GT(enemy()->hp(), 0);
    EXPECT_EQ(GPV3::kBattleTime, gp->BattleTime());  // no clock in training

    gp->PauseGame();
    EXPECT_EQ(ae::Time::timeScale(), 0.f);
    GPUICtrl::Instance->ShowPanelQuit();
    gp->Quit();
    EXPECT_EQ(ae::Time::timeScale(), 1.f);
    EXPECT_EQ(db->gmView, GMView::MainView);
    EXPECT_LT(FramesUntil([&] { return ActiveScene() == kMenu; }, 300), 300);
    EXPECT_EQ(db->battleInfo->result, BattleResult::Launch);
}

// Training, the player knocked out: once the knock-out has played, the pause button is back, and
// through it the pause panel's quit leaves the fight.
TEST_F(EndFlow, TrainingKnockOutStillLeavesThroughThePausePanel) {
    NewEndWorld(52);
    Fight(EntityBattleInfo(GameMode::Training, 3, 12, LevelOfDifficult::Normal));
    ASSERT_TRUE(gp->isGameReady);
    FramesUntil([&] { return gp->gameLaunching; }, 600);
    gp->EndgameTest(false);
    ASSERT_LT(FramesUntil([&] { return !gp->gameLaunching; }, 60), 60);
    GPUICtrl* ui = GPUICtrl::Instance.get();
    EXPECT_FALSE(Shown(ui->btnPause.get()));  // not during the knock-out
    Frames(static_cast<int>(5.f / kFrame));
    ASSERT_TRUE(Shown(ui->btnPause.get()));
    ASSERT_TRUE(ui->btnPause->GetComponent<ae::UIButton>()->Click());
    EXPECT_TRUE(Shown(ui->panelPause.get()));
    EXPECT_EQ(ae::Time::timeScale(), 0.f);
    ASSERT_TRUE(ae::ui::Find<ae::UIButton>(ui->panelPause.get(), "Card/BtnQuit")->Click());
    ASSERT_TRUE(ae::ui::Find<ae::UIButton>(ui->panelPause.get(), "PanelQuit/Card/BtnYes")->Click());
    EXPECT_EQ(db->gmView, GMView::MainView);
    EXPECT_LT(FramesUntil([&] { return ActiveScene() == kMenu; }, 300), 300);
}

}  // namespace
}  // namespace battle_test
