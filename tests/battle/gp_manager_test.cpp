// The battle manager: the arena draw, the set-up from the hand-over record, the clock, pause, the
// developer switches and the effects it offers the fighters.
#include <filesystem>
#include <fstream>
#include <set>

#include "battle/fighter/fighter_sign.h"
#include "battle/fighter/ai_states/state_machine_ai_v3.h"
#include "battle/fighter/player_states/state_machine_v3.h"
#include "data/log_capture.h"
#include "data/story_lvls_data.h"
#include "engine/core/assets.h"
#include "engine/fx/particles.h"
#include "engine/input/virtual_input.h"
#include "engine/pool/pool.h"
#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

// ---------------------------------------------------------------- the arena

TEST(GPManagerMap, DrawsEachArenaOfTheListAndNoOther) {
    std::set<int> drawn;
    // Sixty fixed seeds keep the test repeatable and give a draw among three arenas ample room to
    // reach each index at least once; the set gathered below must then hold exactly 0, 1 and 2.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        ae::World world;
        ae::Random::InitState(seed);
        // The arena list and position are filled in the init callback because the arena is already
        // placed when AddComponentInit returns: no frame is stepped before the checks. Filling
        // them afterwards would leave the draw with an empty list.
        auto* gp = ae::GameObject::Create("GP")->AddComponentInit<GPV3>([](GPV3& g) {
            for (int i = 0; i < 3; ++i) g.mapPrefabs.push_back([i](ae::GameObject& root) { root.name = "Map" + std::to_string(i); });
            g.mapPos = {1.5f, -2.f};
        });
        ASSERT_NE(gp->placedMap(), nullptr);
        int i = gp->placedMapIndex();
        ASSERT_GE(i, 0);
        ASSERT_LT(i, 3);
        // Builder i writes its own number into the name, so this ties the reported index to the
        // builder that actually ran, not just to a number in range.
        EXPECT_EQ(gp->placedMap()->name, "Map" + std::to_string(i));
        EXPECT_EQ(gp->placedMap()->transform()->position(), (ae::Vec2{1.5f, -2.f}));
        drawn.insert(i);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST(GPManagerMap, NoArenaWhenToldNotToOrWithAnEmptyList) {
    ae::World world;
    auto* off = ae::GameObject::Create("GP")->AddComponentInit<GPV3>([](GPV3& g) {
        g.mapPrefabs.push_back([](ae::GameObject& root) { root.name = "Map"; });
        g.dontLoadMap = true;
    });
    EXPECT_EQ(off->placedMap(), nullptr);
    auto* empty = ae::GameObject::Create("GP2")->AddComponent<GPV3>();
    EXPECT_EQ(empty->placedMap(), nullptr);
    // The name is set only by the builder, so finding no such object in the world shows that the
    // builder was not run at all, rather than run and left unreported.
    EXPECT_EQ(ae::GameObject::Find("Map"), nullptr);
}

TEST(GPManagerMap, TheDefaultRecordAndPlacement) {
    ae::World world;
    auto* gp = ae::GameObject::Create("GP")->AddComponent<GPV3>();
    EXPECT_EQ(GPV3::Instance.get(), gp);
    ASSERT_TRUE(gp->defaultBattle);
    EXPECT_EQ(gp->defaultBattle->mode, GameMode::Versus);
    EXPECT_EQ(gp->defaultBattle->playerId, 6);
    EXPECT_EQ(gp->defaultBattle->enemyId, 0);
    EXPECT_EQ(gp->defaultBattle->difficult, LevelOfDifficult::Easy);
    EXPECT_EQ(gp->mapPos, (ae::Vec2{-2.516255f, -5.91777f}));
    EXPECT_TRUE(gp->canReceiveRewards && gp->canReceiveRewards2);
    EXPECT_EQ(gp->BattleTime(), 300);
}

// ---------------------------------------------------------------- set-up

using GPManagerSetUp = BattleTest;

TEST_F(GPManagerSetUp, TheRecordIsTheGameStatesOwnAndTheBoostsServeOneFight) {
    NewWorld(21);
    Fight(EntityBattleInfo(GameMode::Versus, 2, 8, LevelOfDifficult::Easy), EntityBattleBoosts(false, true, true));
    // The pointers are compared, not the contents: a result the manager writes into its record is
    // thereby the one the game state holds after the fight.
    EXPECT_EQ(gp->battleInfo.get(), db->battleInfo.get());
    EXPECT_FALSE(gp->battleBoosts.boostPower);
    EXPECT_TRUE(gp->battleBoosts.boostHp);
    EXPECT_TRUE(gp->battleBoosts.boostKi);
    // The boosts are moved, not copied: the manager keeps them for this fight and the game state's
    // own set is cleared, which is what makes the replay below start without them.
    EXPECT_FALSE(db->battleBoosts.boostPower || db->battleBoosts.boostHp || db->battleBoosts.boostKi);
    // The HP boost adds 30 %: 550 becomes 715. The ki boost starts the fight at 200 instead of the
    // 100 seen in the replay.
    EXPECT_FLOAT_EQ(player()->maxHp, 550.f * 1.3f);
    EXPECT_FLOAT_EQ(player()->currentKi(), 200.f);
    EXPECT_EQ(gp->gameReward.coin, 0);
    // A hero id of -1 stands for no hero, since 0 is a real hero; a new fight must start with
    // nothing earned.
    EXPECT_EQ(gp->gameReward.heroId, -1);

    // The same record fought again (a replay) has no boosts left.
    LoadBattle();
    EXPECT_FALSE(gp->battleBoosts.boostHp || gp->battleBoosts.boostKi);
    EXPECT_FLOAT_EQ(player()->maxHp, 550.f);
    EXPECT_FLOAT_EQ(player()->currentKi(), 100.f);
}

TEST_F(GPManagerSetUp, InStoryTheLevelsBossFightsAndTheDifficultyIsLeftAlone) {
    NewWorld(22);
    const EntityStoryLvl* level = StoryLvlsData::GetLevelData(1, 3);
    ASSERT_NE(level, nullptr);
    // Adding one modulo 81 gives a valid id that differs from the boss, 80 wrapping round to 0.
    // The record thus names a wrong enemy on purpose, and only a lookup of the level can bring in
    // the boss.
    int other = (level->bossId + 1) % 81;
    EntityBattleInfo record(GameMode::Story, 4, 1, 3, LevelOfDifficult::Extreme);
    record.enemyId = other;
    Fight(record);
    ASSERT_TRUE(gp->isGameReady);
    EXPECT_EQ(enemy()->heroPrefab->heroId, level->bossId);
    // The record asks for Extreme, so an Easy here shows that a story fight does not copy the
    // record's difficulty into the manager.
    EXPECT_EQ(gp->aiLvl, LevelOfDifficult::Easy);
}

TEST_F(GPManagerSetUp, OutsideStoryTheDifficultyComesFromTheRecord) {
    NewWorld(23);
    Fight(EntityBattleInfo(GameMode::Tournament, 4, 9, LevelOfDifficult::Hard));
    EXPECT_EQ(gp->aiLvl, LevelOfDifficult::Hard);
    EXPECT_EQ(enemy()->heroPrefab->heroId, 9);
    EXPECT_EQ(player()->heroPrefab->heroId, 4);
}

TEST_F(GPManagerSetUp, ARecordWithoutAHeroOrAnAssetSpawnsNobody) {
    struct Case {
        int playerId, enemyId;
        const char* logged;  // part of the line that says why
    };
    // One bad side is enough to stop both: in each row the other id is a real hero, yet neither
    // body may appear. The ids 81 and 99 lie past the last hero, 80, so they fail at loading the
    // asset, while -1 fails before any path is built.
    const Case cases[] = {
        {0, -1, "names no hero"},
        {-1, 3, "names no hero"},
        {99, 3, "HeroV3s/Hero_99"},
        {3, 81, "HeroV3s/Hero_81"},
    };
    for (const Case& c : cases) {
        NewWorld(24);
        LogCapture log;
        Fight(EntityBattleInfo(GameMode::Versus, c.playerId, c.enemyId, LevelOfDifficult::Normal));
        EXPECT_TRUE(log.HasContaining(c.logged)) << c.playerId << " " << c.enemyId;
        // The stop reason is checked by a shorter fragment than the log line. Wrapping the literal
        // in std::string makes this compare text; two plain char pointers would compare addresses.
        EXPECT_NE(gp->setupStopReason().find(c.logged == std::string("names no hero") ? "no hero" : "Hero_"),
                  std::string::npos);
        EXPECT_FALSE(player()->coreCtrl);
        EXPECT_FALSE(enemy()->coreCtrl);
        EXPECT_FALSE(gp->loadPlayer || gp->loadEnemy || gp->isGameReady);
        gp->PlayGame();  // the count-in's call does nothing
        EXPECT_FALSE(gp->gameLaunching);
    }
}

TEST_F(GPManagerSetUp, ABrokenAssetIsLoggedWithItsPathAndStopsTheSetUp) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from writing into, or removing,
    // each other's directory.
    fs::path dir = fs::temp_directory_path() / ("aura_gp_assets_" + std::to_string(::getpid()));
    fs::create_directories(dir / "HeroV3s");
    // Two kinds of damage: the first file is valid JSON but an array where an object is expected,
    // the second breaks off in the middle and does not parse.
    std::ofstream(dir / "HeroV3s" / "Hero_1.json") << "[1, 2, 3]";
    std::ofstream(dir / "HeroV3s" / "Hero_2.json") << "{\"heroId\": 2,";
    std::string root = ae::Assets::Root();
    ae::Assets::SetRoot(dir.string());
    // Both caches have to be emptied after the root changes, or heroes loaded by earlier tests
    // could be served from memory and the broken files never read.
    ae::Assets::ClearCache();
    HeroAsset::ClearCache();
    for (int id : {1, 2}) {
        NewWorld(25);
        LogCapture log;
        Fight(EntityBattleInfo(GameMode::Versus, id, 0, LevelOfDifficult::Normal));
        EXPECT_TRUE(log.HasContaining("HeroV3s/Hero_" + std::to_string(id))) << id;
        EXPECT_FALSE(player()->coreCtrl);
        EXPECT_FALSE(enemy()->coreCtrl);
        EXPECT_FALSE(gp->isGameReady);
    }
    // The loop uses EXPECT and not ASSERT, so a failed check still reaches these lines. An early
    // return would leave later tests reading from the temporary root.
    ae::Assets::SetRoot(root);
    ae::Assets::ClearCache();
    HeroAsset::ClearCache();
    fs::remove_all(dir);
}

TEST_F(GPManagerSetUp, TheDemoArrangementFightsTheDefaultRecordAndLoadsNothing) {
    NewWorld(27);
    // All three boosts are set so that the test can tell whether the demo used them up, as a fight
    // from the game state would.
    db->battleBoosts = EntityBattleBoosts(true, true, true);
    world->SetExecutionOrder<InputPlayerCtrlV3>(-20);
    world->SetExecutionOrder<InputEnemyCtrlV3>(-10);
    world->SetExecutionOrder<GPV3>(10);
    auto* g = ae::GameObject::Create("GP")->AddComponent<GPV3>();
    auto placed = [](int id, ae::Vec2 at) {
        auto asset = HeroAsset::Load(GPV3::HeroAssetPath(id));
        return asset->Instantiate(at, 0);
    };
    CoreControllerV3* pb = placed(0, {-5, 2});
    CoreControllerV3* eb = placed(8, {5, 2});
    // The demo flag and the placed body are set in the init callback, so they are there before the
    // controller's first own step; the check at the end relies on the controller keeping this
    // body.
    auto* p = ae::GameObject::Create("P")->AddComponentInit<InputPlayerCtrlV3>([&](InputPlayerCtrlV3& c) {
        c.demo = true;
        c.coreCtrl = pb;
    });
    auto* e = ae::GameObject::Create("E")->AddComponentInit<InputEnemyCtrlV3>([&](InputEnemyCtrlV3& c) {
        c.demo = true;
        c.coreCtrl = eb;
        c.heroPrefab = HeroAsset::Load(GPV3::HeroAssetPath(8));
    });
    // Each controller needs the other as its target and the manager needs both, so the links are
    // made after all three exist and before the first frame runs.
    p->targetInputCtrl = e;
    e->targetInputCtrl = p;
    g->inputPlayerCtrl = p;
    g->inputEnemyCtrl = e;
    Frames(1);
    EXPECT_EQ(g->battleInfo.get(), g->defaultBattle.get());
    EXPECT_NE(g->battleInfo.get(), db->battleInfo.get());
    EXPECT_TRUE(db->battleBoosts.boostPower && db->battleBoosts.boostHp);  // the menu's boosts stay for a real fight
    EXPECT_EQ(p->coreCtrl.get(), pb);  // nothing spawned in place of the placed bodies
    EXPECT_EQ(e->coreCtrl.get(), eb);
}

TEST_F(GPManagerSetUp, TheDaysTrialIsMarkedPlayed) {
    NewWorld(26);
    db->trialAds = true;
    db->trialStatus = false;
    Fight(EntityBattleInfo(GameMode::Versus, 13, 2, LevelOfDifficult::Easy));
    EXPECT_TRUE(db->trialStatus);
}

TEST_F(GPManagerSetUp, StartedAloneItFightsAVersusOfHeroZeroAtNormal) {
    std::set<int> enemies;
    // The enemy is drawn at random, so several seeds are tried, and at least two must give
    // different enemies.
    for (std::uint64_t seed : {31u, 32u, 33u, 34u}) {
        // The second argument leaves the world without a game state, so the manager has no record
        // to take over and must make its own.
        NewWorld(seed, false);
        LoadBattle();
        ASSERT_TRUE(gp->battleInfo);
        EXPECT_EQ(gp->battleInfo->mode, GameMode::Versus);
        EXPECT_EQ(gp->battleInfo->playerId, 0);
        EXPECT_EQ(gp->battleInfo->difficult, LevelOfDifficult::Normal);
        EXPECT_EQ(gp->aiLvl, LevelOfDifficult::Normal);
        int e = gp->battleInfo->enemyId;
        EXPECT_NE(e, 0);
        // The draw is limited to heroes that are unlocked from the beginning, and leaves out hero
        // 0, whom the player has.
        EXPECT_TRUE(HeroesUnlockData::defaultUnlock()[static_cast<std::size_t>(e)]->ready) << e;
        EXPECT_TRUE(gp->isGameReady);
        EXPECT_EQ(ae::FindObjectOfType<Db>(), nullptr);  // no game state is made up
        enemies.insert(e);
    }
    EXPECT_GT(enemies.size(), 1u);
}

// ---------------------------------------------------------------- the clock

class GPManagerClock : public BattleTest {
protected:
    // A fight started, the fighters given HP that lasts.
    void Start(GameMode mode) {
        NewWorld(41);
        Fight(EntityBattleInfo(mode, 0, 8, LevelOfDifficult::Easy));
        // The count-in lasts 3 s, about 180 frames, so a cap of 400 is reached only when the fight
        // fails to start.
        FramesUntil([&] { return gp->gameLaunching; }, 400);
        ASSERT_TRUE(gp->gameLaunching);
        // With ten million HP neither side can be knocked out during the long runs below, so a
        // change in the fight's state comes from the clock. The casts give the two controller
        // types the one pointer type the list needs.
        for (InputControllerV3* c : {static_cast<InputControllerV3*>(player()), static_cast<InputControllerV3*>(enemy())})
            c->ResetHp(1e7f, 1e7f);
    }
};

TEST_F(GPManagerClock, OneSecondGoesEachTimeASecondHasGatheredTheRestIsDropped) {
    Start(GameMode::Versus);
    constexpr float kLong = 0.15f;  // seven frames make a tick: 1.05 s
    // Six frames gather 0.9 s, still short of a tick; the seventh brings 1.05 s and takes one
    // second off.
    Frames(6, kLong);
    EXPECT_EQ(gp->BattleTime(), 300);
    Frames(1, kLong);
    EXPECT_EQ(gp->BattleTime(), 299);
    // The extra 0.05 s is thrown away and not carried over, so each later tick again needs seven
    // whole frames.
    EXPECT_EQ(gp->BattleTimer(), 0.f);
    // These 2092 frames make 298 ticks and six frames over, taking the clock from 299 to 1. Were
    // the remainder carried over, the 314.85 s gone by now would have emptied the clock already.
    Frames(299 * 7 - 1, kLong);
    EXPECT_EQ(gp->BattleTime(), 1);
    EXPECT_TRUE(gp->gameLaunching);
    Frames(1, kLong);
    EXPECT_EQ(gp->BattleTime(), 0);
    EXPECT_FALSE(gp->gameLaunching);
    // The fight goes on.
    EXPECT_TRUE(player()->ready && enemy()->ready);
    EXPECT_TRUE(enemy()->stateMachineAIV3->ready);
    // Running out of time only stops the clock: the record stays at Launch, with neither a win nor
    // a loss written.
    EXPECT_EQ(gp->battleInfo->result, BattleResult::Launch);
}

TEST_F(GPManagerClock, TrainingHasNoClock) {
    Start(GameMode::Training);
    // This is 330 s of game time, more than the 2100 frames a running clock would need to fall
    // from 300 to 0.
    Frames(2200, 0.15f);
    EXPECT_EQ(gp->BattleTime(), 300);
    EXPECT_TRUE(gp->gameLaunching);
}

TEST_F(GPManagerClock, PauseStopsTimeAndTheClockResumeGoesOn) {
    Start(GameMode::Versus);
    // Half a second is gathered first, so the pause meets a partly filled timer, which must be
    // neither lost nor advanced.
    Frames(30);
    int time = gp->BattleTime();
    float timer = gp->BattleTimer();
    gp->PauseGame();
    EXPECT_EQ(ae::Time::timeScale(), 0.f);
    ae::Vec2 enemyAt = enemy()->coreCtrl->transform()->position();
    Frames(300);
    // Exact comparison is right even for the floats here: at a time scale of zero nothing may be
    // added, however small.
    EXPECT_EQ(gp->BattleTime(), time);
    EXPECT_EQ(gp->BattleTimer(), timer);
    EXPECT_EQ(enemy()->coreCtrl->transform()->position(), enemyAt);
    gp->ResumeGame();
    EXPECT_EQ(ae::Time::timeScale(), 1.f);
    // The half second from before the pause still counts, so the tick comes about 30 frames in.
    // The other 31 frames gather only about half a second more, which makes one tick and not two.
    Frames(61);
    EXPECT_EQ(gp->BattleTime(), time - 1);
}

TEST_F(GPManagerSetUp, APauseDuringTheCountInDelaysTheFightByItsLength) {
    NewWorld(42);
    Fight(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy));
    Frames(30);
    gp->PauseGame();
    Frames(90);
    EXPECT_FALSE(gp->gameLaunching);
    gp->ResumeGame();
    // The time left is measured from the moment of resuming. If the 90 paused frames had counted,
    // only about 1 s of the 3 s count-in would remain instead of 2.5 s.
    double resumed = world->time.unscaledTime;
    FramesUntil([&] { return gp->gameLaunching; }, 400);
    // 3 s in all of scaled time: 0.5 s before the pause, the rest after it.
    EXPECT_NEAR(world->time.unscaledTime - resumed, 2.5, 2.5 * kFrame);
}

// ---------------------------------------------------------------- developer switches

TEST(GPManagerSwitches, ToggleGameDebug) {
    ae::World world;
    auto* gp = ae::GameObject::Create("GP")->AddComponent<GPV3>();
    // Dev and Normal switch back and forth; Demo leads into Dev, and no toggle leads back to it.
    const std::pair<GameplayMode, GameplayMode> cases[] = {
        {GameplayMode::Demo, GameplayMode::Dev},
        {GameplayMode::Dev, GameplayMode::Normal},
        {GameplayMode::Normal, GameplayMode::Dev},
    };
    for (auto [from, to] : cases) {
        gp->gameDevMode = from;
        gp->ToggleGameDebug();
        EXPECT_EQ(gp->gameDevMode, to) << static_cast<int>(from);
    }
}

TEST_F(GPManagerSetUp, EndgameTestKnocksOutOneSideExceptATrainingOpponent) {
    struct Case {
        GameMode mode;
        bool status;
        BattleResult result;
    };
    // A true status knocks out the enemy and false the player. In Training the call with true must
    // change nothing: the opponent keeps full HP and the fight stays at Launch.
    const Case cases[] = {
        {GameMode::Versus, true, BattleResult::Win},
        {GameMode::Versus, false, BattleResult::Lost},
        {GameMode::Training, true, BattleResult::Launch},
    };
    for (const Case& c : cases) {
        NewWorld(51);
        Fight(EntityBattleInfo(c.mode, 0, 8, LevelOfDifficult::Easy));
        FramesUntil([&] { return gp->gameLaunching; }, 400);
        gp->EndgameTest(c.status);
        // The knockout is not judged inside the call; a couple of frames let the controllers and
        // the manager act on it.
        Frames(2);
        EXPECT_EQ(gp->battleInfo->result, c.result) << static_cast<int>(c.mode) << c.status;
        if (c.mode == GameMode::Training) {
            EXPECT_FLOAT_EQ(enemy()->hp(), enemy()->maxHp);
            EXPECT_TRUE(gp->gameLaunching);
        } else {
            EXPECT_FALSE(gp->gameLaunching);
        }
    }
}

TEST(GPManagerSwitches, MinutesAndSeconds) {
    // The seconds are split into whole minutes and a rest: 75 is one minute and 15 s, and 59 is
    // the last value that still shows no minute.
    const std::pair<int, const char*> cases[] = {{75, "01:15"}, {5, "00:05"}, {0, "00:00"}, {59, "00:59"}, {600, "010:00"}};
    for (auto [s, text] : cases) EXPECT_EQ(GPV3::ConvertSecondToMinutes(s), text) << s;
}

// ---------------------------------------------------------------- effects and scene services

TEST_F(GPManagerSetUp, TheFightStartsWithTheRecordAtLaunchAndThePlayersSign) {
    NewWorld(61);
    Fight(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy));
    // An old result and old stars are put into the record during the count-in, to show that the
    // launch itself overwrites them.
    gp->battleInfo->result = BattleResult::Win;
    gp->battleInfo->battleStars = 3;
    FramesUntil([&] { return gp->gameLaunching; }, 400);
    EXPECT_EQ(gp->battleInfo->result, BattleResult::Launch);
    EXPECT_EQ(gp->battleInfo->battleStars, 0);
    ASSERT_TRUE(player()->coreCtrl->sign);
    EXPECT_TRUE(player()->coreCtrl->sign->gameObject()->activeSelf());
    EXPECT_EQ(player()->coreCtrl->sign->sprite, gp->signPlayerSprite);
    EXPECT_FALSE(enemy()->training);
}

TEST_F(GPManagerSetUp, TheTransformationSoundPlaysOnThroughAPause) {
    NewWorld(63);
    Fight(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy));
    FramesUntil([&] { return gp->gameLaunching; }, 400);
    db->SetSound(true);
    gp->PlayTransformEff(player()->coreCtrl->transform(), 0);
    ASSERT_TRUE(gp->transformerSound.audio);
    ASSERT_TRUE(gp->transformerSound.audio->isPlaying());
    // This plays the same clip a second time as a separate sound, so what spares the first one
    // from the pause is its being the manager's own handle, not the clip's name.
    ae::SoundHandle other = ae::SoundManager::Current().FindById(ae::SoundManager::Current().PlayOnce("transform"));
    ASSERT_TRUE(other);
    gp->PauseGame();
    EXPECT_FALSE(other->isPlaying());  // every other sound stops
    EXPECT_TRUE(gp->transformerSound.audio->isPlaying());
    gp->ResumeGame();
    EXPECT_TRUE(gp->transformerSound.audio->isPlaying());
}

TEST_F(GPManagerSetUp, TransformAndLandingEffectsGoWhereTheyAreSent) {
    NewWorld(62);
    Fight(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy));
    ae::Transform* target = enemy()->coreCtrl->transform();
    target->SetPosition({3, 7});
    db->SetSound(false);
    gp->PlayTransformEff(target, 30.f, true);
    EXPECT_EQ(gp->transformerEff->transform()->position(), (ae::Vec2{3, 7}));
    EXPECT_FLOAT_EQ(gp->transformerEff->transform()->rotation(), 30.f);
    EXPECT_TRUE(gp->transformerEff->isEmitting());
    EXPECT_EQ(gp->transformerSound.audioId, 0);  // sound is off
    gp->LaunchEndLandingEff(target);
    // The landing effect sits 2 units below the target's position, at the same x: from (3, 7) to
    // (3, 5).
    EXPECT_EQ(gp->endLandingEff->transform()->position(), (ae::Vec2{3, 5}));
    EXPECT_TRUE(gp->endLandingEff->isEmitting());

    // A scene may have neither effect. The three calls must then simply return, and getting to the
    // end of the test is the check; the last one goes through the overload that takes a point
    // instead of a transform.
    gp->endLandingEff = nullptr;
    gp->transformerEff = nullptr;
    gp->LaunchEndLandingEff(target);
    gp->PlayTransformEff(target, 0, false);
    gp->PlayTransformEff(ae::Vec2{1, 1});
}

TEST_F(GPManagerSetUp, TheTransformationHookClearsEverySkillObject) {
    NewWorld(63);
    Fight(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy));
    ae::SpawnPool* pool = ae::Pools::Get(CoreControllerV3::kSkillPool);
    ASSERT_NE(pool, nullptr);
    // A prefab is a function that dresses a new object, so a bare named object is enough to stand
    // for a skill shot in the pool.
    ae::Prefab shot = [](ae::GameObject& go) { go.name = "Shot"; };
    pool->Spawn(shot, {0, 0}, 0);
    pool->Spawn(shot, {1, 0}, 0);
    ASSERT_EQ(pool->spawnedCount(), 2);
    gp->OnHeroLaunchTransform();
    EXPECT_EQ(pool->spawnedCount(), 0);
    gp->OnhHeroEndTransform();

    ae::DestroyImmediate(pool->gameObject());
    gp->HideAllSkill();  // no pool: nothing to do
}

TEST_F(GPManagerSetUp, ATransformationInTheArenaReturnsEverySkillObject) {
    NewWorld(65);
    Fight(EntityBattleInfo(GameMode::Versus, 7, 8, LevelOfDifficult::Easy));
    FramesUntil([&] { return gp->gameLaunching; }, 400);
    ae::SpawnPool* pool = ae::Pools::Get(CoreControllerV3::kSkillPool);
    ae::Prefab shot = [](ae::GameObject& go) { go.name = "Shot"; };
    ae::GameObject* a = pool->Spawn(shot, {0, 0}, 0);
    ae::GameObject* b = pool->Spawn(shot, {1, 0}, 0);
    // Ki is filled to its maximum so that a shortage cannot hold the transformation back; without
    // a boost the fight starts at 100.
    player()->ResetKi(200, 200);
    auto& in = ae::VirtualInput::Current().scripted();
    in.SetButton("BtnTransform", true);
    // The button stays down until the controller has taken the press and is then released, so that
    // it is not still held later. A count equal to the cap means the wait ran out.
    ASSERT_LT(FramesUntil([&] { return player()->inputTransform; }, 120), 120);
    in.SetButton("BtnTransform", false);
    Frames(1);
    // The two shots are checked one by one, not by the pool's count, because the fighters are
    // active and may put skill objects of their own into the same pool.
    EXPECT_FALSE(pool->IsSpawned(a));
    EXPECT_FALSE(pool->IsSpawned(b));
    ASSERT_LT(FramesUntil([&] { return !player()->inputTransform; }, 400), 400);
    // When the transformation has ended the hero may not transform again.
    EXPECT_FALSE(player()->inputCanTransform);
}

TEST_F(GPManagerSetUp, TheTransformButtonIsShownForAHeroThatCanTransform) {
    const std::pair<int, bool> cases[] = {{7, true}, {0, false}};
    for (auto [hero, shown] : cases) {
        NewWorld(64);
        Fight(EntityBattleInfo(GameMode::Versus, hero, 8, LevelOfDifficult::Easy));
        ASSERT_TRUE(gp->btnTransform);
        // The lookup goes through the parent because it must find the button while it is hidden
        // too, as it is for hero 0.
        ae::Transform* button = ae::GameObject::Find("Btns")->transform()->Find("BtnTransform");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->gameObject()->activeSelf(), shown) << hero;
        gp->HideBtnTransform();
        EXPECT_FALSE(button->gameObject()->activeSelf());
        // Showing and hiding act on the button alone and do not ask about the hero: for hero 0 the
        // call brings it up as well.
        gp->ShowBtnTransform();
        EXPECT_TRUE(button->gameObject()->activeSelf());
    }
}

}  // namespace
}  // namespace battle_test
