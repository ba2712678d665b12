// What a fight's end writes to the game state in each mode: the grade, the reward, receiving it
// once, the triple reward by video, and pause around the end of the fight.
#include <unistd.h>

#include <filesystem>

#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gpui_ctrl.h"
#include "data/commit_faults.h"
#include "data/story_lvls_data.h"
#include "engine/audio/sound_manager.h"
#include "scenario/battle_fixture.h"
#include "services/store_ctrl.h"

namespace battle_test {
namespace {

class EndReward : public BattleTest {
protected:
    // A fight of the record, started and played for a second, then ended by a knock-out report.
    void FightThenEnd(const EntityBattleInfo& record, bool isWin) {
        NewWorld(77);
        world->RegisterScene(1, "Menu", [] { return true; });
        Fight(record);
        ASSERT_LT(FramesUntil([&] { return gp->gameLaunching; }, 600), 600);
        Frames(60);
        gp->EndGame(isWin);
    }
    void Receive() {
        gp->ReceiveRewards();
        Frames(static_cast<int>(2.f / kFrame));
    }
};

struct RewardCase {
    const char* name;
    EntityBattleInfo record;
    int heldStars;  // stars the story level holds already
    bool isWin;
    int coins;      // expected reward; -1: the level's full reward, -3: a third of it
};

TEST_F(EndReward, EachModesRewardIsWrittenToTheGameState) {
    const RewardCase cases[] = {
        {"versus win", EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Hard), 0, true, 400},
        {"versus loss", EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Hard), 0, false, 0},
        {"story first win", EntityBattleInfo(GameMode::Story, 0, 0, 2, LevelOfDifficult::Easy), 0, true, -1},
        {"story again", EntityBattleInfo(GameMode::Story, 0, 0, 2, LevelOfDifficult::Easy), 3, true, -3},
        {"story loss", EntityBattleInfo(GameMode::Story, 0, 0, 2, LevelOfDifficult::Easy), 0, false, 0},
        {"tournament win", EntityBattleInfo(GameMode::Tournament, 7, 2, LevelOfDifficult::Normal), 0, true, 0},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        ae::Prefs::Set(ae::PrefStore::OpenMemory());  // a fresh save for each case
        NewWorld(77);
        if (c.heldStars) db->SetStoryResult(0, 2, c.heldStars);
        db->battleInfo = std::make_shared<EntityBattleInfo>(c.record);
        world->RegisterScene(1, "Menu", [] { return true; });
        LoadBattle();
        ASSERT_LT(FramesUntil([&] { return gp->gameLaunching; }, 600), 600);
        Frames(60);
        int coins = db->player()->coins;
        gp->EndGame(c.isWin);
        int R = StoryLvlsData::GetLevelReward(0, 2);
        int expected = c.coins == -1 ? R : c.coins == -3 ? R / 3 : c.coins;
        EXPECT_EQ(gp->gameReward.coin, expected);
        EXPECT_EQ(gp->gameReward.gem, 0);
        EXPECT_EQ(db->battleInfo->result, c.isWin ? BattleResult::Win : BattleResult::Lost);
        EXPECT_EQ(db->battleInfo->battleStars, c.isWin ? 3 : 0);  // full HP, 299 s left
        Frames(static_cast<int>(4.8f / kFrame));
        if (c.isWin && c.record.mode != GameMode::Tournament) Receive();  // the loss panel has no receive
        EXPECT_EQ(db->player()->coins, coins + (c.record.mode == GameMode::Tournament ? 0 : expected));
        if (c.record.mode == GameMode::Story) {
            EXPECT_EQ(db->player()->storyLevels[2], c.isWin ? 3 : c.heldStars);
        }
    }
}

TEST_F(EndReward, ReceivingTwiceCreditsOnce) {
    FightThenEnd(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy), true);
    Frames(static_cast<int>(4.8f / kFrame));
    int coins = db->player()->coins;
    gp->ReceiveRewards();
    gp->ReceiveRewards();
    gp->X3WinReward();  // the gate is closed: no video either
    Receive();
    EXPECT_EQ(db->player()->coins, coins + gp->gameReward.coin);
}

TEST_F(EndReward, AFailedVideoLeavesTheRewardAndReceiveUsable) {
    FightThenEnd(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy), true);
    int reward = gp->gameReward.coin;
    gp->X3WinReward();  // no broker: nothing happens, the gate stays open
    EXPECT_TRUE(gp->canReceiveRewards);
    StoreCtrl* store = StoreCtrl::Instance();
    gp->X3WinReward();  // no services hub: the broker reports failure at once
    EXPECT_TRUE(gp->canReceiveRewards);
    EXPECT_TRUE(store->claimX3.Empty());
    EXPECT_EQ(gp->gameReward.coin, reward);
    int coins = db->player()->coins;
    Frames(static_cast<int>(4.8f / kFrame));
    Receive();
    EXPECT_EQ(db->player()->coins, coins + reward);
}

TEST_F(EndReward, ASuccessfulVideoTriplesWhatIsShownAndCredited) {
    FightThenEnd(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy), true);
    int reward = gp->gameReward.coin;
    Frames(static_cast<int>(4.8f / kFrame));
    StoreCtrl* store = StoreCtrl::Instance();
    gp->canReceiveRewards = false;  // as X3WinReward leaves it while the video plays
    store->claimX3.Subscribe([this](bool ok) { gp->X3Reward(ok); });
    store->claimX3.Raise(true);
    EXPECT_EQ(gp->gameReward.coin, 3 * reward);
    PanelVersusWinCtrl* panel = GPUICtrl::Instance->panelWin.get();
    EXPECT_TRUE(panel->btnRewardAdsObj->activeInHierarchy());
    EXPECT_FALSE(panel->btnRewardsObj->activeInHierarchy());
    int coins = db->player()->coins;
    gp->ReceiveRewards();  // the first gate stays closed
    gp->ReceiveRewards_2();
    gp->ReceiveRewards_2();
    Frames(static_cast<int>(2.f / kFrame));
    EXPECT_EQ(db->player()->coins, coins + 3 * reward);
    EXPECT_EQ(db->gmView, GMView::VersusView);
}

TEST_F(EndReward, KnockOutStopsTheChargeLoopsAndPauseHoldsTheResultPanel) {
    NewWorld(77);
    Fight(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy));
    ASSERT_LT(FramesUntil([&] { return gp->gameLaunching; }, 600), 600);
    GPSoundCtrl* sound = GPSoundCtrl::Instance.get();
    sound->PlayBuffSound(0);
    gp->PauseGame();
    EXPECT_EQ(ae::Time::timeScale(), 0.f);
    EXPECT_FALSE(sound->buffSounds[0].audio && sound->buffSounds[0].audio->isPlaying());
    int time = gp->BattleTime();
    Frames(200);
    EXPECT_EQ(gp->BattleTime(), time);
    gp->ResumeGame();
    ASSERT_TRUE(sound->buffSounds[0].audio);
    EXPECT_TRUE(sound->buffSounds[0].audio->isPlaying());

    gp->EndGame(true);
    EXPECT_FALSE(sound->isBuffSounds[0]);
    EXPECT_FALSE(sound->buffSounds[0].audio && sound->buffSounds[0].audio->isPlaying());
    // A pause from here on (the button is hidden) would hold the end sequence.
    EXPECT_FALSE(GPUICtrl::Instance->btnPause->activeInHierarchy());
    ae::Time::SetTimeScale(0);
    Frames(600);
    EXPECT_FALSE(GPUICtrl::Instance->panelWin->gameObject()->activeInHierarchy());
    ae::Time::SetTimeScale(1);
    Frames(static_cast<int>(4.8f / kFrame));
    EXPECT_TRUE(GPUICtrl::Instance->panelWin->gameObject()->activeInHierarchy());
}

// A story level's first win, stopped at each commit of its receive: the next start holds the
// coins with the stars and the next level, or none of them (the level still to be won).
TEST_F(EndReward, AStoryWinStoppedAtAnyCommitIsPaidOnceOrStillToWin) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("aura_end_commits_" + std::to_string(::getpid()));
    const std::string file = (dir / "prefs.db").string();
    const int R = StoryLvlsData::GetLevelReward(0, 0);
    struct Held {
        int coins, earned, stars, level;
    };
    auto held = [&] {
        return Held{db->player()->coins, ae::Prefs::Get().GetInt("nSpendCoin"), db->player()->storyLevels[0],
                    db->player()->currentStoryLvl};
    };
    commit_faults::Install();
    // failFrom 0: nothing fails; returns the commits of the receive.
    auto run = [&](int failFrom, Held& before, Held& after) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ae::Prefs::Set(ae::PrefStore::OpenFile(file));
        NewWorld(77);
        world->RegisterScene(1, "Menu", [] { return true; });
        Fight(EntityBattleInfo(GameMode::Story, 0, 0, 0, LevelOfDifficult::Easy));
        EXPECT_LT(FramesUntil([&] { return gp->gameLaunching; }, 600), 600);
        Frames(60);
        gp->EndGame(true);
        Frames(static_cast<int>(4.8f / kFrame));
        before = held();
        failFrom ? commit_faults::FailFrom(failFrom) : commit_faults::Count();
        gp->ReceiveRewards();
        Frames(static_cast<int>(2.f / kFrame));
        const int commits = commit_faults::Counted();
        commit_faults::Off();
        // The next start, on the file as the stop left it.
        world.reset();
        ae::Prefs::Set(nullptr);
        ae::Prefs::Set(ae::PrefStore::OpenFile(file));
        NewWorld(78);
        after = held();
        return commits;
    };
    Held before{}, after{};
    const int commits = run(0, before, after);
    ASSERT_GE(commits, 1);
    EXPECT_EQ(after.coins, before.coins + R);
    for (int n = 1; n <= commits; ++n) {
        SCOPED_TRACE("stopped at commit " + std::to_string(n) + " of " + std::to_string(commits));
        run(n, before, after);
        ASSERT_EQ(before.stars, 0);
        const bool paid = after.coins == before.coins + R;
        if (paid) {
            EXPECT_EQ(after.earned, before.earned + R);
            EXPECT_EQ(after.stars, 3);
            EXPECT_EQ(after.level, 1);
        } else {
            EXPECT_EQ(after.coins, before.coins);
            EXPECT_EQ(after.earned, before.earned);
            EXPECT_EQ(after.stars, 0) << "stars without their coins";
            EXPECT_EQ(after.level, 0);
        }
    }
    world.reset();
    ae::Prefs::Set(nullptr);
    fs::remove_all(dir);
}

TEST_F(EndReward, BothFightersOutInOneFrameEndTheFightOnce) {
    FightThenEnd(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy), true);
    gp->EndGame(false);
    EXPECT_EQ(db->battleInfo->result, BattleResult::Win);
    Frames(static_cast<int>(4.8f / kFrame));
    EXPECT_TRUE(GPUICtrl::Instance->panelWin->gameObject()->activeInHierarchy());
    EXPECT_FALSE(GPUICtrl::Instance->panelLoss->activeInHierarchy());
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// Pressing back again while the menu loads must not restart the load.
TEST_F(EndReward, PressingBackAgainDoesNotHoldTheMenuLoad) {
    FightThenEnd(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy), false);
    Frames(static_cast<int>(4.8f / kFrame));
    ASSERT_TRUE(GPUICtrl::Instance->panelLoss->activeInHierarchy());
    int frames = 0;
    while (world->activeScene().buildIndex != 1 && frames < 400) {
        if (frames % 60 == 0) gp->LoadLoss();  // once a second
        world->Step(kFrame);
        ++frames;
    }
    EXPECT_EQ(world->activeScene().buildIndex, 1);
    EXPECT_EQ(db->gmView, GMView::VersusView);
}

}  // namespace
}  // namespace battle_test
