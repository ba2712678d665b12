// The readiness hand-shake and the count-in: the controller that places its hero second readies
// both fighters, player first; the ready panel starts the fight 3 s after the scene opened.
#include <string>
#include <vector>

#include "battle/fighter/ai_states/state_machine_ai_v3.h"
#include "battle/fighter/player_states/state_machine_v3.h"
#include "engine/core/log.h"
#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

// Both recorders append to this one list in call order, so it shows how the two controllers' calls
// interleave. It outlives a test, so it is cleared before each load and before each case.
std::vector<std::string> g_log;

// Reads the flag at the moment of the call, so two entries around one call show whether the game
// became ready inside it.
std::string GameReady() {
    GPV3* gp = GPV3::Instance.get();
    return gp && gp->isGameReady ? "ready" : "not ready";
}

class RecordingPlayer : public InputPlayerCtrlV3 {
public:
    // Logs on both sides of the base call, so whatever the placing sets off lands between "spawns"
    // and "placed".
    void InstanceHeroPrefab(std::shared_ptr<const HeroAsset> a) override {
        g_log.push_back("player spawns");
        InputPlayerCtrlV3::InstanceHeroPrefab(a);
        g_log.push_back("player placed, game " + GameReady());
    }
    void ReadyToPlay() override {
        g_log.push_back("player ReadyToPlay");
        InputPlayerCtrlV3::ReadyToPlay();
    }
};

class RecordingEnemy : public InputEnemyCtrlV3 {
public:
    // The enemy places second, so both ReadyToPlay entries are expected between its two lines: the
    // hand-shake runs inside this base call.
    void InstanceHeroPrefab(std::shared_ptr<const HeroAsset> a) override {
        g_log.push_back("enemy spawns");
        InputEnemyCtrlV3::InstanceHeroPrefab(a);
        g_log.push_back("enemy placed, game " + GameReady());
    }
    void ReadyToPlay() override {
        g_log.push_back("enemy ReadyToPlay");
        InputEnemyCtrlV3::ReadyToPlay();
    }
};

// Carries over what the scene set on the old controller. targetInputCtrl is left out because it
// would still point at a controller about to be destroyed; LoadWithRecorders links the new pair
// itself.
template <class T>
void CopySceneValues(const InputControllerV3& from, T& to) {
    to.startPos = from.startPos;
    to.heroTag = from.heroTag;
    to.targetTag = from.targetTag;
    to.skillTag = from.skillTag;
    to.targetSkillTag = from.targetSkillTag;
    to.targetLayer = from.targetLayer;
    to.borderLayer = from.borderLayer;
    to.groundLayer = from.groundLayer;
}

class BattleHandshake : public BattleTest {
protected:
    // The battle scene with recording controllers in place of the scene's, before anything starts.
    void LoadWithRecorders(const EntityBattleInfo& record) {
        g_log.clear();
        db->battleInfo = std::make_shared<EntityBattleInfo>(record);
        // Fight() is not used here because it steps a frame at once, and the controllers would
        // start before they could be swapped.
        world->LoadScene(2);
        gp = GPV3::Instance.get();
        InputPlayerCtrlV3* oldP = player();
        InputEnemyCtrlV3* oldE = enemy();
        auto* p = oldP->gameObject()->AddComponentInit<RecordingPlayer>([&](RecordingPlayer& c) {
            CopySceneValues(*oldP, c);
            c.heroBarCtrl = oldP->heroBarCtrl;
        });
        auto* e = oldE->gameObject()->AddComponentInit<RecordingEnemy>([&](RecordingEnemy& c) { CopySceneValues(*oldE, c); });
        // Destroyed at once, after their values are copied and before the first step, so that only
        // the recorders are there to start.
        ae::DestroyImmediate(oldP);
        ae::DestroyImmediate(oldE);
        p->targetInputCtrl = e;
        e->targetInputCtrl = p;
        // player() and enemy() look the controllers up through gp, so from here on they return the
        // recorders.
        gp->inputPlayerCtrl = p;
        gp->inputEnemyCtrl = e;
    }
};

TEST_F(BattleHandshake, TheSecondToPlaceItsHeroReadiesBothPlayerFirst) {
    NewWorld(3);
    LoadWithRecorders(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Easy));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"player spawns", "player placed, game not ready", "enemy spawns",
                                               "player ReadyToPlay", "enemy ReadyToPlay", "enemy placed, game ready"}));
    EXPECT_TRUE(gp->loadPlayer && gp->loadEnemy && gp->isGameReady);
    EXPECT_TRUE(player()->ready && enemy()->ready);
    EXPECT_TRUE(player()->coreCtrl->ready && enemy()->coreCtrl->ready);
}

TEST_F(BattleHandshake, LoadGameplayOKNeedsBothFlags) {
    NewWorld(3);
    // With hero -1 neither side places a hero or sets off the hand-shake, which leaves the two
    // flags free to be set by hand.
    LoadWithRecorders(EntityBattleInfo(GameMode::Versus, -1, 8, LevelOfDifficult::Easy));  // nobody spawns
    Frames(1);
    struct Case {
        bool loadPlayer, loadEnemy;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {}},
        {false, true, {}},
        {true, true, {"player ReadyToPlay", "enemy ReadyToPlay"}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        // Cleared for each case, so a true value afterwards can only come from this LoadGameplayOK
        // call.
        gp->isGameReady = false;
        gp->loadPlayer = c.loadPlayer;
        gp->loadEnemy = c.loadEnemy;
        gp->LoadGameplayOK();
        EXPECT_EQ(g_log, c.calls) << c.loadPlayer << c.loadEnemy;
        EXPECT_EQ(gp->isGameReady, c.loadPlayer && c.loadEnemy) << c.loadPlayer << c.loadEnemy;
    }
}

TEST_F(BattleHandshake, TheCountInStartsTheFightAfterThreeSeconds) {
    NewWorld(4);
    Fight(EntityBattleInfo(GameMode::Versus, 1, 9, LevelOfDifficult::Normal));
    ASSERT_TRUE(gp->isGameReady);
    // Fight() has already stepped one frame, so the clock stands one frame past the opening.
    double opened = world->time.time - kFrame;  // the frame the scene was built in
    int frames = FramesUntil([&] { return gp->gameLaunching; }, 400);
    double started = world->time.time - opened;
    // The small slack below 3 s absorbs rounding in the summed frame times; above it, two frames
    // are allowed for the step in which the panel acts.
    EXPECT_GE(started, 3.0 - 1e-3);
    EXPECT_LT(started, 3.0 + 2 * kFrame);
    EXPECT_LT(frames, 400);
    EXPECT_TRUE(player()->stateMachine->ready);
    EXPECT_TRUE(enemy()->stateMachineAIV3->ready);
    EXPECT_EQ(gp->battleInfo->result, BattleResult::Launch);
    EXPECT_EQ(gp->BattleTime(), GPV3::kBattleTime);
}

TEST_F(BattleHandshake, ThePanelsLaterPlayGameIsHarmlessAfterAStoppedSetUp) {
    NewWorld(4);
    Fight(EntityBattleInfo(GameMode::Versus, 0, -1, LevelOfDifficult::Normal));
    EXPECT_FALSE(gp->isGameReady);
    // 240 frames are 4 s, one more than the count-in takes.
    Frames(240);  // past the count-in
    EXPECT_FALSE(gp->gameLaunching);
    // Hero 0 is a valid choice, yet the player is not placed either: one unusable side stops the
    // set-up for both.
    EXPECT_FALSE(player()->coreCtrl);
    EXPECT_FALSE(enemy()->coreCtrl);
    EXPECT_FALSE(player()->stateMachine->ready);
}

}  // namespace
}  // namespace battle_test
