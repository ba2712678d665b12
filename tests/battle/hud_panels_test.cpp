// The HUD's panels: the count-in, the knock-out, the warning, the win panel's looks and the coin
// counter, pause and its sub-panels, the developer test buttons.
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/btns_nav_story_ctrl.h"
#include "battle/scene/gp_collect_effect_mng.h"
#include "battle/scene/panel_ko_ctrl.h"
#include "battle/scene/panel_versus_win_ctrl.h"
#include "battle/scene/ready_graphich_ctrl.h"
#include "data/db.h"
#include "data/db_hooks.h"
#include "engine/core/time.h"
#include "engine/store/pref_store.h"
#include "hud_fixture.h"
#include "services/qb_interface.h"

namespace {

using hud::Hud;

// Names the animation on track 0, with " (loop)" added when it repeats, or gives an empty string
// when nothing plays. Comparing with a bare "ready" or "ko" therefore also checks that the banner
// plays just once.
std::string Playing(ReadyGraphichCtrl* g) {
    if (!g || !g->skeletonGraphic || !g->skeletonGraphic->state()) return "";
    auto e = g->skeletonGraphic->state()->GetCurrent(0);
    return e ? e->name() + (e->loop ? " (loop)" : "") : "";
}

// ---- count-in

using HudReady = Hud;

TEST_F(HudReady, PlaysItsBannerAfterOneSecondAndStartsTheFightAfterThree) {
    auto* graphic = ui->readyPanelObj->GetComponentInChildren<ReadyGraphichCtrl>();
    ASSERT_NE(graphic, nullptr);
    Seconds(0.9f);
    EXPECT_EQ(Playing(graphic), "");
    EXPECT_EQ(sound->readySound.audioId, 0);

    Seconds(0.2f);  // 1.1 s
    EXPECT_EQ(Playing(graphic), "ready");
    ASSERT_NE(sound->readySound.audioId, 0);
    ASSERT_TRUE(sound->readySound.audio);
    EXPECT_FLOAT_EQ(sound->readySound.audio->volume(), 1.f);

    Seconds(1.75f);  // 2.85 s
    EXPECT_FALSE(gp->gameLaunching);
    EXPECT_TRUE(Shown(ui->readyPanelObj));

    Seconds(0.25f);  // 3.1 s
    EXPECT_TRUE(gp->gameLaunching);
    // Read within about a tenth of a second of the start, so the clock still shows its full time.
    EXPECT_EQ(gp->BattleTime(), GPV3::kBattleTime);
    EXPECT_FALSE(Shown(ui->readyPanelObj));
}

// The five seconds at time scale 0 must not count. Game time is 0.5 + 2.35 = 2.85 s at the first
// check, still short of three, and 3.15 s at the last.
TEST_F(HudReady, APauseDuringTheCountInDelaysTheFight) {
    Seconds(0.5f);
    world.time.timeScale = 0;
    Seconds(5.f);
    EXPECT_TRUE(Shown(ui->readyPanelObj));
    world.time.timeScale = 1;
    Seconds(2.35f);
    EXPECT_FALSE(gp->gameLaunching);
    Seconds(0.3f);
    EXPECT_TRUE(gp->gameLaunching);
}

TEST_F(HudReady, ShowingThePanelAgainStartsTheCountInAgain) {
    Seconds(3.2f);
    ASSERT_FALSE(Shown(ui->readyPanelObj));
    // The flag stays set from the first count-in, so it is cleared here to let the second one
    // prove that it sets it again.
    gp->gameLaunching = false;
    ui->ShowReadyPanel();
    Seconds(2.8f);
    EXPECT_FALSE(gp->gameLaunching);
    Seconds(0.3f);
    EXPECT_TRUE(gp->gameLaunching);
}

// The count-in ends on time whatever happened to the set-up: with nothing set up, or with no
// battle manager at all.
TEST_F(HudReady, EndsSafelyWhenTheSetUpStopped) {
    gp->inputPlayerCtrl = nullptr;  // what a stopped set-up leaves
    Seconds(3.2f);
    // With no player controller the panel still closes on time, but the fight is not started.
    EXPECT_FALSE(gp->gameLaunching);
    EXPECT_FALSE(Shown(ui->readyPanelObj));

    // gp dangles from here on, so only the panel is checked afterwards.
    ae::DestroyImmediate(gp->gameObject());
    ui->ShowReadyPanel();
    Seconds(3.2f);
    EXPECT_FALSE(Shown(ui->readyPanelObj));
}

// ---- knock-out

class HudKO : public Hud, public ::testing::WithParamInterface<bool> {};

// Runs once for a win and once for a loss. Times count from ShowKOPanel: banner and knock-out
// sound at about 1 s, the result's jingle between 2.15 and 2.35 s, and the panel closing between
// 3.4 and 3.6 s.
TEST_P(HudKO, RunsItsSequenceAndPlaysTheResultsJingle) {
    const bool isWin = GetParam();
    // Lets the count-in finish first, so that its banner and sound do not overlap the sequence.
    Seconds(3.2f);
    auto* graphic = ui->koPanel->graphichCtrl.get();
    ui->ShowKOPanel(isWin);
    EXPECT_TRUE(Shown(ui->koPanel));
    Seconds(0.9f);
    EXPECT_EQ(Playing(graphic), "");
    EXPECT_EQ(sound->koSound.audioId, 0);
    Seconds(0.2f);  // 1.1 s
    EXPECT_EQ(Playing(graphic), "ko");
    EXPECT_NE(sound->koSound.audioId, 0);
    Seconds(1.05f);  // 2.15 s
    EXPECT_EQ(sound->winSound.audioId, 0);
    EXPECT_EQ(sound->lossSound.audioId, 0);
    Seconds(0.2f);  // 2.35 s
    // Both jingles are compared with the result, so playing the wrong one fails as surely as
    // playing none.
    EXPECT_EQ(sound->winSound.audioId != 0, isWin);
    EXPECT_EQ(sound->lossSound.audioId != 0, !isWin);
    Seconds(1.05f);  // 3.4 s
    EXPECT_TRUE(Shown(ui->koPanel));
    Seconds(0.2f);  // 3.6 s
    EXPECT_FALSE(Shown(ui->koPanel));
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, HudKO, ::testing::Bool());

TEST_F(Hud, SoundsStaySilentWithTheSoundSwitchOff) {
    sound->sound = false;
    Seconds(3.2f);
    ui->ShowKOPanel(true);
    ui->ShowWarningText();
    // Longer than the whole knock-out sequence, which shows that the panel closes on its own
    // timing and does not wait for a sound.
    Seconds(4.f);
    EXPECT_EQ(sound->readySound.audioId, 0);
    EXPECT_EQ(sound->koSound.audioId, 0);
    EXPECT_EQ(sound->winSound.audioId, 0);
    EXPECT_EQ(sound->warningSound.audioId, 0);
    EXPECT_FALSE(Shown(ui->koPanel));
}

// ---- warning

TEST_F(Hud, ASecondWarningKeepsTheTextUpUntilOneSecondAfterIt) {
    // The log's recent lines outlive a single test, so they are cleared for the count at the end
    // to cover just these two warnings.
    ae::Log::ClearRecent();
    ui->ShowWarningText();
    EXPECT_TRUE(Shown(ui->warningText));
    int first = sound->warningSound.audioId;
    EXPECT_NE(first, 0);
    ASSERT_TRUE(sound->warningSound.audio);
    EXPECT_FLOAT_EQ(sound->warningSound.audio->volume(), 0.6f);

    Seconds(0.5f);
    ui->ShowWarningText();
    // A new id shows that the second warning played the sound again and did not keep the first
    // one.
    EXPECT_NE(sound->warningSound.audioId, first);
    // The first warning's own second ended at 1.0 s. The text being up at 1.4 s shows that the
    // second call replaced that timeout.
    Seconds(0.9f);  // 1.4 s after the first
    EXPECT_TRUE(Shown(ui->warningText));
    Seconds(0.2f);  // 1.1 s after the second
    EXPECT_FALSE(Shown(ui->warningText));

    int lines = 0;
    for (const auto& e : ae::Log::Recent()) lines += e.text == "Show warning text";
    EXPECT_EQ(lines, 2);
}

// ---- win panel

struct RewardCase {
    int coin;
    const char* text;
};

class HudReward : public Hud, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(HudReward, ShowsTheCoinsRightAlignedInTenCharacters) {
    // The reward has to be in place before the panel is shown, since the panel's text is made from
    // it.
    gp->gameReward = EntityReward(GetParam().coin, 0, -1);
    ui->ShowPanelWin();
    PanelVersusWinCtrl* win = ui->panelWin;
    EXPECT_EQ(win->rewardCoins->text, GetParam().text);
    EXPECT_TRUE(Shown(win->rewardObj));
    EXPECT_TRUE(Shown(win->btnRewardsObj));
    EXPECT_FALSE(Shown(win->btnRewardAdsObj));
    EXPECT_FALSE(Shown(win->btnNavStoryModeObj));
    EXPECT_FALSE(Shown(win->storyProgressObj));
}

// Ten characters is a minimum width, not a limit. "1,500" has five characters and gets five spaces
// in front, while "987,654,321" has eleven and is shown whole.
INSTANTIATE_TEST_SUITE_P(Coins, HudReward,
                         ::testing::Values(RewardCase{1500, "     1,500"}, RewardCase{0, "         0"},
                                           RewardCase{1234567, " 1,234,567"}, RewardCase{987654321, "987,654,321"}));

TEST_F(Hud, TheAfterVideoLookShowsTheTripledRewardAndItsOwnReceiveButton) {
    gp->gameReward = EntityReward(400, 0, -1);
    ui->ShowPanelWin();
    // Changes the reward after the win panel has already shown 400. The 1,200 can appear only if
    // the after-video look reads the reward again.
    gp->gameReward.coin *= 3;
    ui->ShowPanelRewardAds();
    PanelVersusWinCtrl* win = ui->panelWin;
    EXPECT_EQ(win->rewardCoins->text, "     1,200");
    EXPECT_TRUE(Shown(win->rewardObj));
    EXPECT_FALSE(Shown(win->btnRewardsObj));
    EXPECT_TRUE(Shown(win->btnRewardAdsObj));
    EXPECT_FALSE(Shown(win->btnNavStoryModeObj));
}

// Levels count from 0 while the text and the bar count from 1: level 4 shows "5/9" and fills 5/9
// of the bar. The last flag marks level 8, where the end button takes the place of the map and
// next buttons.
struct StoryCase {
    int level;
    const char* text;
    float value;
    bool last;
};

class HudStory : public Hud, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(HudStory, ShowsTheProgressAndTheWayOn) {
    const StoryCase& c = GetParam();
    gp->battleInfo->mode = GameMode::Story;
    gp->battleInfo->storyLevel = c.level;
    ui->ShowPanelWin();
    // Called on top of the win panel, so it must also hide the reward parts that ShowPanelWin
    // turns on.
    ui->ShowPanelNavStory();
    PanelVersusWinCtrl* win = ui->panelWin;
    EXPECT_EQ(win->txtProgress->text, c.text);
    EXPECT_FLOAT_EQ(win->storyProgress->value, c.value);
    EXPECT_TRUE(Shown(win->storyProgressObj));
    EXPECT_TRUE(Shown(win->btnNavStoryModeObj));
    EXPECT_FALSE(Shown(win->rewardObj));
    EXPECT_FALSE(Shown(win->btnRewardsObj));
    EXPECT_FALSE(Shown(win->btnRewardAdsObj));
    EXPECT_EQ(Shown(win->btnEnd), c.last);
    EXPECT_EQ(Shown(win->btnMap), !c.last);
    EXPECT_EQ(Shown(win->btnNext), !c.last);
    auto* map = ae::ui::Find<ae::UILabel>(win->btnMap.get(), "Text");
    EXPECT_EQ(map->text, "Map");
}

INSTANTIATE_TEST_SUITE_P(Levels, HudStory,
                         ::testing::Values(StoryCase{0, "1/9", 1.f / 9, false}, StoryCase{4, "5/9", 5.f / 9, false},
                                           StoryCase{7, "8/9", 8.f / 9, false}, StoryCase{8, "9/9", 1.f, true}));

// ---- coin counter

class HudCountUp : public Hud, public ::testing::WithParamInterface<float> {};

// Whatever the frame time: the start value first, the straight line truncated on the way (never
// past the target), the target exactly at the end.
TEST_P(HudCountUp, CountsFromTheShownBalanceToTheTargetInOneSecond) {
    // The frame times cover steps that land on the one-second end and steps that jump over it.
    // With 0.3 the frames show 1290, 1380 and 1470, and the next one, at 1.2 s, must stop at 1500.
    const float dt = GetParam();
    GPCollectEffectMng* counter = ui->panelWin->effectMng;
    ui->ShowPanelWin();
    ui->ShowCollectEffect();
    // SetCoin changes only the text, so the value that the count starts from is set separately.
    counter->curCoins = 1200;
    counter->SetCoin(1200);
    world.Step(dt);
    counter->ChangeCoin(1500);
    EXPECT_EQ(counter->curCoins, 1200);
    EXPECT_EQ(counter->coinTxt->text, "1,200");
    // t is the time the next frame will have reached since ChangeCoin. It is summed in float frame
    // by frame, and the loop ends once the coming frame would reach the full second. The limit of
    // 200 only keeps a wrong frame time from looping forever.
    float t = dt;
    int last = 1200;
    for (int i = 0; i < 200 && t < 1.f; ++i) {
        world.Step(dt);
        EXPECT_GE(counter->curCoins, last);
        EXPECT_LE(counter->curCoins, 1500);
        // The product is taken in double before it is cut to a whole number. Rounding in float
        // could land on the other side of a whole coin and make the expected value differ by one.
        EXPECT_EQ(counter->curCoins, static_cast<int>(1200 + 300 * static_cast<double>(t))) << "at " << t;
        EXPECT_EQ(counter->coinTxt->text, ae::fmt::Grouped(counter->curCoins));
        last = counter->curCoins;
        t += dt;
    }
    // This frame reaches or passes one second, so the counter must show the exact target and not a
    // truncated value.
    world.Step(dt);
    EXPECT_EQ(counter->curCoins, 1500);
    EXPECT_EQ(counter->coinTxt->text, "1,500");
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, HudCountUp, ::testing::Values(0.125f, 1.f / 60, 0.3f, 1.f / 3));

TEST_F(Hud, TheCountUpShowsTheMiddleValueHalfWay) {
    GPCollectEffectMng* counter = ui->panelWin->effectMng;
    ui->ShowPanelWin();
    ui->ShowCollectEffect();
    counter->curCoins = 1200;
    world.Step(0.125f);
    counter->ChangeCoin(1500);
    // 0.125 is exact in binary, so four frames make exactly 0.5 s and the count is 1200 + 300 / 2
    // = 1350.
    for (int i = 0; i < 4; ++i) world.Step(0.125f);  // the frame that falls at 0.5 s
    EXPECT_EQ(counter->curCoins, 1350);
}

TEST_F(Hud, ACountUpHoldsWhileTheGameIsPaused) {
    GPCollectEffectMng* counter = ui->panelWin->effectMng;
    ui->ShowPanelWin();
    ui->ShowCollectEffect();
    counter->curCoins = 0;
    counter->ChangeCoin(1000);
    Seconds(0.3f);
    world.time.timeScale = 0;
    Frames(1);  // shows what the last running frame counted
    int held = counter->curCoins;
    Seconds(2.f);
    EXPECT_EQ(counter->curCoins, held);
    world.time.timeScale = 1;
    // The 0.3 s before the pause and this second make 1.3 s of running time, enough to finish the
    // count.
    Seconds(1.f);
    EXPECT_EQ(counter->curCoins, 1000);
}

TEST_F(Hud, TheCounterShowsAtLeastTwoDigitsWithGroups) {
    GPCollectEffectMng* counter = ui->panelWin->effectMng;
    const std::vector<std::pair<int, std::string>> cases = {{7, "07"}, {0, "00"}, {1234567, "1,234,567"}};
    for (const auto& [coins, text] : cases) {
        // 55 is a marker value that matches none of the cases, so any write to curCoins by SetCoin
        // would be seen.
        counter->curCoins = 55;
        counter->SetCoin(coins);
        EXPECT_EQ(counter->coinTxt->text, text);
        EXPECT_EQ(counter->curCoins, 55);  // SetCoin only shows
    }
}

TEST_F(Hud, CoinsFlyIntoTheCounterAndAreGone) {
    ui->ShowPanelWin();
    ui->ShowCollectEffect();
    GPCollectEffectMng* counter = ui->panelWin->effectMng;
    ui->LaunchCollectCoinEffect();
    // Checked before any frame runs, so the coins must be created within the launch call itself.
    // After 1.5 s they must all have been removed again.
    EXPECT_EQ(counter->coinsEffect->transform()->childCount(), GPCollectEffectMng::kFlyingCoins);
    Seconds(1.5f);
    EXPECT_EQ(counter->coinsEffect->transform()->childCount(), 0);
    ui->HideCollectEffect();
    EXPECT_FALSE(Shown(ui->panelWin->effectMng));
}

TEST_F(Hud, CoinsCanStartFromAnotherPlace) {
    ui->ShowPanelWin();
    ui->ShowCollectEffect();
    GPCollectEffectMng* counter = ui->panelWin->effectMng;
    // Centres are compared in screen space because the button, the coins and the counter sit under
    // different parents.
    auto centre = [](const ae::GameObject* go) { return ae::UIRect::FrameOf(go).ToScreen().Center(); };
    ae::Transform* from = hudView.btnReceive->transform();
    counter->PlayCoinEffect(from);
    const ae::Vec2 start = centre(from->gameObject());
    // PlayCoinEffect moves the start marker to the given place, and every coin begins there,
    // before any frame has moved it.
    EXPECT_NEAR(centre(counter->startCoin.get()).x, start.x, 0.01f);
    EXPECT_NEAR(centre(counter->startCoin.get()).y, start.y, 0.01f);
    ASSERT_EQ(counter->coinsEffect->transform()->childCount(), GPCollectEffectMng::kFlyingCoins);
    for (ae::Transform* coin : counter->coinsEffect->transform()->children()) {
        EXPECT_NEAR(centre(coin->gameObject()).x, start.x, 0.01f);
        EXPECT_NEAR(centre(coin->gameObject()).y, start.y, 0.01f);
    }
    // Near the end of its flight the first is almost at the counter's coin.
    Seconds(0.5f);
    const ae::Vec2 target = centre(counter->targetCoin.get());
    ae::Transform* first = counter->coinsEffect->transform()->GetChild(0);
    // The first coin must have covered more than nine tenths of the way, yet still exist, since it
    // is fetched as a child just above.
    EXPECT_LT(ae::Vec2::Distance(centre(first->gameObject()), target), 0.1f * ae::Vec2::Distance(start, target));
}

// The counter reads the balance when it is shown, once the game state is loaded.
class HudWithDb : public Hud {
protected:
    // The in-memory store is set before the base fixture builds anything, and is cleared only
    // after the base has been torn down, so no object of the test runs without it.
    void SetUp() override {
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        Hud::SetUp();
    }
    void TearDown() override {
        Hud::TearDown();
        ae::Prefs::Set(nullptr);
    }
};

TEST_F(HudWithDb, TheCounterShowsTheBalanceOnceTheGameStateIsLoaded) {
    GPCollectEffectMng* counter = ui->panelWin->effectMng;
    ui->ShowPanelWin();
    // No game state yet: nothing new shown.
    counter->curCoins = 42;
    // With no Db to read from, showing the counter must leave the marker value of 42 alone.
    ui->ShowCollectEffect();
    EXPECT_EQ(counter->curCoins, 42);
    ui->HideCollectEffect();

    Db* db = ae::GameObject::Create("Db")->AddComponent<Db>();
    // Db loads during its first frame, so its player can be used only after this step.
    Frames(1);
    ASSERT_TRUE(db->loadDbSuccess());
    db->player()->coins = 3210;
    ui->ShowCollectEffect();
    EXPECT_EQ(counter->curCoins, 3210);
    EXPECT_EQ(counter->coinTxt->text, "3,210");

    db->AddCoins(500);
    // ShowCollectEffect takes over the balance at once, while this call counts from the shown 3210
    // up to the new 3710, which takes one second.
    ui->LaunchCollectEffect();
    Seconds(1.1f);
    EXPECT_EQ(counter->curCoins, 3710);
}

// ---- the HUD's switches

TEST_F(Hud, TheControlsGoBehindForACloseUpAndComeBack) {
    ui->HideBtns();
    // A camera with a lower depth draws earlier, so at -100 the controls end up behind the scene.
    // ShowBtns must bring back the depth of 10 that the fixture gave the camera.
    EXPECT_FLOAT_EQ(btnCamera->depth, -100.f);
    ui->ShowBtns();
    EXPECT_FLOAT_EQ(btnCamera->depth, 10.f);
    ui->HideTopBar();
    EXPECT_FALSE(Shown(ui->topBarObj));
    ui->ShowTopBar();
    EXPECT_TRUE(Shown(ui->topBarObj));
    ui->HideBtnPause();
    EXPECT_FALSE(Shown(ui->btnPause));
}

TEST_F(Hud, TheClockRunsUnseen) {
    // The count-in uses up the first three seconds, so the clock runs for about 75 s after it. The
    // tolerance of 2 allows for whole-second steps and the rounding to frames.
    Seconds(3.2f);
    Seconds(75.1f);
    const int left = gp->BattleTime();
    EXPECT_NEAR(left, 225, 2);
    // No text on the HUD, shown or hidden, reads the clock in minutes and seconds.
    for (ae::UILabel* label : hudView.canvas->gameObject()->GetComponentsInChildren<ae::UILabel>(true)) {
        SCOPED_TRACE(label->gameObject()->name);
        // left + 1 catches a label that lags by a second, and the full time catches one that was
        // filled at the start and not updated since.
        for (int s : {left, left + 1, GPV3::kBattleTime}) EXPECT_NE(label->text, ae::fmt::MinutesSeconds(s / 60, s % 60));
    }
}

TEST_F(Hud, TheLoadingViewsShowOnRequest) {
    EXPECT_FALSE(Shown(ui->loadScenePanelObj));
    ui->ShowLoadSceneView();
    EXPECT_TRUE(Shown(ui->loadScenePanelObj));
    ui->ToggleLoadScene();
    EXPECT_TRUE(Shown(ui->loadSceneCtrl));
    // Fills the progress bar within the call, with no frame stepped in between.
    ui->loadSceneCtrl->SimulateLoading();
    EXPECT_FLOAT_EQ(ui->loadSceneCtrl->loadingProgressor->value, 1.f);
    ui->ToggleLoadScene();
    EXPECT_FALSE(Shown(ui->loadSceneCtrl));
}

// ---- pause

TEST_F(Hud, PauseStopsTimeAndItsPanelsWorkWhilePaused) {
    // Waits until the fight has started, so that the clock is running and its standstill can be
    // tested.
    Seconds(3.2f);
    ASSERT_TRUE(hudView.btnPause->Click());
    EXPECT_TRUE(Shown(ui->panelPause));
    EXPECT_FLOAT_EQ(ae::Time::timeScale(), 0.f);

    // The panels pop in on real time, so they open fully while the game stands still.
    Seconds(0.5f);
    auto* card = ae::ui::Find(ui->panelPause.get(), "Card");
    EXPECT_FLOAT_EQ(card->transform()->localScale.x, 1.f);

    ASSERT_TRUE(hudView.btnQuit->Click());
    EXPECT_TRUE(Shown(ui->panelQuit));
    ASSERT_TRUE(hudView.btnQuitNo->Click());
    EXPECT_FALSE(Shown(ui->panelQuit));

    ASSERT_TRUE(hudView.btnSetting->Click());
    EXPECT_TRUE(Shown(ui->panelSetting));
    ASSERT_TRUE(ae::ui::Click(ui->panelSetting.get(), "Card/BtnBack"));
    EXPECT_FALSE(Shown(ui->panelSetting));
    ASSERT_TRUE(hudView.btnControl->Click());
    EXPECT_TRUE(Shown(ui->panelControl));
    ASSERT_TRUE(ae::ui::Click(ui->panelControl.get(), "Card/BtnBack"));
    EXPECT_FALSE(Shown(ui->panelControl));

    // Three seconds of frames at time scale 0 must leave the clock unchanged. After resuming, 1.1
    // s takes exactly one second off it.
    const int clock = gp->BattleTime();
    Seconds(3.f);
    EXPECT_EQ(gp->BattleTime(), clock);

    ASSERT_TRUE(hudView.btnResume->Click());
    EXPECT_FALSE(Shown(ui->panelPause));
    EXPECT_FLOAT_EQ(ae::Time::timeScale(), 1.f);
    Seconds(1.1f);
    EXPECT_EQ(gp->BattleTime(), clock - 1);
}

TEST_F(Hud, TheSettingsSwitchTheSoundAndTheMusic) {
    ui->ShowPanelPause();
    ASSERT_TRUE(hudView.btnSetting->Click());
    // Reads the label afresh at each call, so that the text after a click is compared and not an
    // earlier copy.
    auto text = [](ae::UIButton* b) { return ae::ui::Find<ae::UILabel>(b->gameObject(), "Text")->text; };
    EXPECT_EQ(text(hudView.btnSound), "Sound: On");
    ASSERT_TRUE(hudView.btnSound->Click());
    EXPECT_FALSE(sound->sound);
    EXPECT_EQ(text(hudView.btnSound), "Sound: Off");
    ASSERT_TRUE(hudView.btnMusic->Click());
    EXPECT_FALSE(sound->music);
    EXPECT_EQ(text(hudView.btnMusic), "Music: Off");
    // The second click on each button must turn its switch back on, which shows that they toggle.
    ASSERT_TRUE(hudView.btnSound->Click());
    ASSERT_TRUE(hudView.btnMusic->Click());
    EXPECT_TRUE(sound->sound);
    EXPECT_TRUE(sound->music);
}

// ---- developer test buttons

class HudDev : public ::testing::Test {
protected:
    void TearDown() override {
        // The world goes first, so that its objects are destroyed while the store and the hooks
        // are still in place. Resetting the hooks keeps them from leaking into later tests.
        world.reset();
        ae::Prefs::Set(nullptr);
        DbHooks::Get() = DbHooks{};
    }
    // Makes a new world with a HUD, and with the service hub if asked. The previous world is
    // destroyed first, so the returned HUD and hub are valid only until the next call.
    GPUICtrl* Build(bool withHub, bool devMode) {
        world.reset();
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        world = std::make_unique<ae::World>();
        if (withHub) {
            hub = ae::GameObject::Create("Services")->AddComponent<QB_Interface>();
            // Set before the first frame, because the HUD decides about its test buttons when it
            // starts.
            hub->devMode = devMode;
        }
        GPUICtrl* ui = BuildBattleHud({}).ui;
        // One frame lets the HUD start, and with that the test buttons get their final state.
        world->Step(1.f / 60);
        return ui;
    }
    std::unique_ptr<ae::World> world;
    QB_Interface* hub = nullptr;
};

TEST_F(HudDev, TestButtonsShowOnlyInDeveloperModeDecidedAtStart) {
    // Without a hub the buttons stay hidden, just as with a hub outside developer mode.
    EXPECT_FALSE(Build(false, false)->btnTestsObj->activeSelf());
    EXPECT_FALSE(Build(true, false)->btnTestsObj->activeSelf());
    GPUICtrl* ui = Build(true, true);
    EXPECT_TRUE(ui->btnTestsObj->activeSelf());

    ui = Build(true, false);
    // Turning the mode on after the start must change nothing, even after another frame.
    hub->devMode = true;
    world->Step(1.f / 60);
    EXPECT_FALSE(ui->btnTestsObj->activeSelf());
}

}  // namespace
