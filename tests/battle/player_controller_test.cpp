// The player's controller: the control poll and its fallbacks, the spawn with the Versus boosts,
// the hand-shake, the demo set-up, what the computer is told, the transformation and a lost clash.
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "battle/fighter/btn_effect_v3.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "player_arena.h"

using namespace player_arena;
using ae::Key;
using ae::RawInput;

namespace {

// Cases on the arena as PlayerArena::SetUp leaves it: player spawned, both sides readied, PlayGame
// called and one frame run. PollOnly drops the machine's ready flag and leaves the controller's
// own set. The poll therefore goes on writing flags while no state consumes them or changes the
// fighter.
class PlayerCtrl : public PlayerArena {
protected:
    // Only the poll: the machine is held so that no state acts on the flags.
    void PollOnly() { player->stateMachine->ready = false; }
};

// ---- the poll

struct FlagCase {
    const char* name;
    // A pointer to member, so one loop can read a different flag for each row through
    // player->*f.flag.
    bool InputControllerV3::*flag;
    const char* button;
    Key key;
    bool held;  // a held flag is true in every frame while held; a pressed one in the first only
};

// Each row ties one flag to its on-screen control and its key. Buff, defense and transform are
// held flags; the other five are true for the first frame of a press only. A row added here is
// tested from both sources.
const FlagCase kFlags[] = {
    {"buff", &InputControllerV3::inputBtnBuffKi, "BtnBuff", Key::B, true},
    {"flash", &InputControllerV3::inputBtnFlash, "BtnFlash", Key::Space, false},  // "Jump"
    {"skill 1", &InputControllerV3::inputBtnSkill1, "BtnSkill1", Key::X, false},
    {"skill 2", &InputControllerV3::inputBtnSkill2, "BtnSkill2", Key::C, false},
    {"skill 3", &InputControllerV3::inputBtnSkill3, "BtnSkill3", Key::V, false},
    {"attack", &InputControllerV3::inputBtnAttack, "BtnAttack", Key::Z, false},
    {"defense", &InputControllerV3::inputBtnDefense, "BtnDefense", Key::N, true},
    {"transform", &InputControllerV3::inputBtnTransform, "BtnTransform", Key::G, true},
};

// Each flag is driven from one source at a time for three frames with the input kept down. Attack
// by key, for example, must read true, false, false, while defense must read true in all three.
TEST_F(PlayerCtrl, EachFlagFollowsItsControlOrItsKey) {
    PollOnly();
    for (const auto& f : kFlags) {
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (byKey ? " by key" : " on screen"));
            std::vector<bool> seen;
            for (int frame = 0; frame < 3; ++frame) {
                if (byKey)
                    RawInput::SetKey(f.key, true);
                else
                    Hold(f.button, true);
                // The step polls first and clears the key edges after, so the flag read below is
                // what this frame's poll wrote.
                Step();
                seen.push_back(player->*f.flag);
            }
            EXPECT_EQ(seen, (f.held ? std::vector<bool>{true, true, true} : std::vector<bool>{true, false, false}));
            // Both sources are let go whichever was used, and one more frame runs so that the poll
            // sees the release. Without it the next round would start with the input already down
            // and a pressed flag would get no new edge.
            RawInput::SetKey(f.key, false);
            Hold(f.button, false);
            Step();
            EXPECT_FALSE(player->*f.flag) << "released";
        }
    }
}

TEST_F(PlayerCtrl, KeyAndControlTogetherStillOnePress) {
    PollOnly();
    RawInput::SetKey(Key::Z, true);
    Tap("BtnAttack");
    Step();
    EXPECT_TRUE(player->inputBtnAttack);
    Step();
    EXPECT_FALSE(player->inputBtnAttack);  // the key is still down: no new press
}

// The fallback is decided axis by axis, not for the stick as a whole. In the third case x is 0, so
// D gives 1, but y keeps the stick's 0.5 although S is down and would give -1.
TEST_F(PlayerCtrl, KeyboardAxisDecidesOnlyAnAxisTheStickLeavesAtZero) {
    PollOnly();
    struct Case {
        const char* name;
        ae::Vec2 stick;
        std::vector<Key> keys;
        ae::Vec2 expect;
    } cases[] = {
        {"stick alone", {0.4f, -0.6f}, {}, {0.4f, -0.6f}},
        {"keys alone", {0, 0}, {Key::A, Key::W}, {-1, 1}},
        {"x at zero: the key's x, the stick's y", {0, 0.5f}, {Key::D, Key::S}, {1, 0.5f}},
        {"y at zero: the stick's x, the key's y", {-0.3f, 0}, {Key::D, Key::S}, {-0.3f, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the keys of the case before; otherwise A and W from the second case would still be
        // down in the third. The stick needs no reset, as each case overwrites it.
        RawInput::Reset();
        for (Key k : c.keys) RawInput::SetKey(k, true);
        Stick(c.stick);
        Step();
        EXPECT_EQ(player->moveInput(), c.expect);
        EXPECT_EQ(player->inputBtnMove, c.expect);
    }
}

// The controller's ready flag gates the poll alone, and the machine has its own. A hit written
// straight to inputHit bypasses the poll, so it still moves the machine to the hit state.
TEST_F(PlayerCtrl, NoPollWhileNotReadyButTheMachineStillRuns) {
    player->ready = false;
    Tap("BtnAttack");
    Stick({1, 0});
    Step();
    EXPECT_FALSE(player->inputBtnAttack);
    EXPECT_EQ(player->inputBtnMove, ae::Vec2(0, 0));
    // The machine runs on what the blackboard holds.
    PendingHit();
    Step();
    EXPECT_EQ(Now(), S::Hit);
}

// ---- spawn and boosts

// Writes hero assets under a temporary assets folder that also holds the shared rig.
class PlayerSpawn : public PlayerCtrl {
protected:
    // The base set-up runs first, under the usual assets root, which is then saved and replaced.
    // The process id and test name keep parallel runs out of each other's folder, and remove_all
    // clears what an aborted run left behind.
    void SetUp() override {
        PlayerCtrl::SetUp();
        oldRoot = ae::Assets::Root();
        dir = std::filesystem::temp_directory_path() /
              ("player_spawn_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "HeroV3s");
        std::filesystem::copy(std::filesystem::path(oldRoot) / "skeletons", dir / "skeletons",
                              std::filesystem::copy_options::recursive);
        ae::Assets::SetRoot(dir.string());
        // Both caches are emptied after the root changes, so that later loads read the temporary
        // folder and not what was cached under the old root.
        ae::Assets::ClearCache();
        HeroAsset::ClearCache();
        // Only hero 6 gets a file here. A form whose basic id is 6 therefore finds its basic body,
        // while id 42 finds none.
        Write(6, arena::FighterJson(6));
    }
    // The root goes back before the caches are emptied and the folder is deleted, so nothing
    // loaded from the temporary folder is left for the next test.
    void TearDown() override {
        ae::Assets::SetRoot(oldRoot);
        ae::Assets::ClearCache();
        HeroAsset::ClearCache();
        std::filesystem::remove_all(dir);
        PlayerCtrl::TearDown();
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before anything loads it.
    void Write(int id, const ae::Json& j) { std::ofstream(dir / "HeroV3s" / ("Hero_" + std::to_string(id) + ".json")) << j.dump(); }

    // A form of id 7 with its own numbers, basic form 6 (separate) or itself (in place).
    std::shared_ptr<const HeroAsset> Form(int basic) {
        // The form is parsed from memory and never written to the folder. Its numbers differ from
        // the plain fighter's 100 power, 1000 HP and 200 ki limit, so a check can tell which of
        // the two supplied a value.
        ae::Json j = arena::FighterJson(7);
        j["stats"]["power"] = 160;
        j["stats"]["maxHp"] = 1400;
        j["stats"]["maxKi"] = 150;
        j["stats"]["hasTransform"] = true;
        j["stats"]["basicHeroId"] = basic;
        return HeroAsset::FromJson(j, "form");
    }

    std::filesystem::path dir;
    std::string oldRoot;
};

// Expected numbers follow from the factors: an HP or power boost multiplies by 1.3 and a ki boost
// starts the bar at 200 instead of 100. An in-place form starts at three quarters of its power,
// 160 * 0.75 = 120, or 156 with the boost. A separate form keeps the basic 100 power but takes the
// form's HP, 1400 * 1.3 = 1820 when boosted.
TEST_F(PlayerSpawn, BoostsApplyInVersusOnlyAndTheFormSetsTheStartingNumbers) {
    enum Kind { Plain, InPlace, Separate };
    struct Case {
        const char* name;
        GameMode mode;
        bool hp, ki, pw;
        Kind kind;
        float expectHp, expectKi, expectPower;
        int bodyId;
    } cases[] = {
        {"versus, no boost", GameMode::Versus, false, false, false, Plain, 1000, 100, 100, 6},
        {"versus, HP boost", GameMode::Versus, true, false, false, Plain, 1300, 100, 100, 6},
        {"versus, Ki boost", GameMode::Versus, false, true, false, Plain, 1000, 200, 100, 6},
        {"versus, power boost", GameMode::Versus, false, false, true, Plain, 1000, 100, 130, 6},
        {"story ignores boosts", GameMode::Story, true, true, true, Plain, 1000, 100, 100, 6},
        {"tournament ignores boosts", GameMode::Tournament, true, true, true, Plain, 1000, 100, 100, 6},
        {"training ignores boosts", GameMode::Training, true, true, true, Plain, 1000, 100, 100, 6},
        {"in-place transformer at three quarters", GameMode::Versus, false, false, false, InPlace, 1400, 100, 120, 7},
        {"in-place transformer, power boost", GameMode::Versus, false, false, true, InPlace, 1400, 100, 156, 7},
        {"separate form: basic body and power, the form's HP", GameMode::Versus, false, false, false, Separate, 1400,
         100, 100, 6},
        {"separate form, all boosts", GameMode::Versus, true, true, true, Separate, 1820, 200, 130, 6},
    };
    // All cases respawn in the same arena, so each spawn must also overwrite the numbers, body and
    // transform flag left by the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gp->battleInfo->mode = c.mode;
        gp->battleBoosts = EntityBattleBoosts(c.pw, c.hp, c.ki);
        auto chosen = c.kind == Plain ? asset : Form(c.kind == InPlace ? 7 : 6);
        player->InstanceHeroPrefab(chosen);
        ASSERT_NE(PBody(), nullptr);
        EXPECT_EQ(PBody()->heroId, c.bodyId);
        EXPECT_FLOAT_EQ(player->hp(), c.expectHp);
        EXPECT_FLOAT_EQ(player->maxHp, c.expectHp);
        EXPECT_FLOAT_EQ(player->currentKi(), c.expectKi);
        EXPECT_FLOAT_EQ(player->maxKi, 200);
        EXPECT_FLOAT_EQ(player->power, c.expectPower);
        EXPECT_EQ(player->inputCanTransform, c.kind != Plain);
        // The chosen asset is kept even when the basic body is on the field, as with the separate
        // form, where bodyId is 6 and the prefab is the form of id 7.
        EXPECT_EQ(player->heroPrefab, chosen);
    }
}

TEST_F(PlayerSpawn, RespawnReplacesTheBodyAsThePlayersCameraTarget) {
    ae::Ref<CoreControllerV3> old = PBody();
    auto* button = ae::GameObject::Create("BtnTransform")->AddComponent<BtnEffectV3>();
    // The button is registered before the spawn because the spawn is what shows or hides it.
    gp->btnTransform = button;
    player->InstanceHeroPrefab(Form(7));
    EXPECT_FALSE(old);  // destroyed at once
    CoreControllerV3* body = PBody();
    EXPECT_EQ(body->transform()->position(), ae::Vec2(-4, 5));
    EXPECT_EQ(body->inputCtrl.get(), player);
    EXPECT_EQ(body->gameObject()->tag, "Player");
    EXPECT_EQ(body->gameObject()->layer, ae::Layers::kPlayer);
    EXPECT_TRUE(rig->HasCameraTarget(body->transform()));
    EXPECT_EQ(player->inputRotation, RotationType::AUTO);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    player->InstanceHeroPrefab(asset);
    EXPECT_FALSE(button->gameObject()->activeSelf());  // shown exactly for a hero that transforms
}

TEST_F(PlayerSpawn, MissingBasicFormIsLoggedAndTheChosenFormFights) {
    // The log count is cumulative, so it is taken before the spawn and only the growth is checked.
    auto errors = ae::Log::Count(ae::LogLevel::Error);
    player->InstanceHeroPrefab(Form(42));
    EXPECT_GT(ae::Log::Count(ae::LogLevel::Error), errors);
    ASSERT_NE(PBody(), nullptr);
    EXPECT_EQ(PBody()->heroId, 7);
}

// ---- hand-shake, start and stop

TEST_F(PlayerCtrl, WhicheverSideIsPlacedSecondReadiesBoth) {
    // The player first: it waits for the computer.
    gp->loadPlayer = gp->loadEnemy = gp->isGameReady = false;
    // Undoes the readiness left by the set-up, so that the first spawn meets the state before any
    // hand-shake.
    player->ready = false;
    player->stateMachine->ready = false;
    player->InstanceHeroPrefab(asset);
    EXPECT_TRUE(gp->loadPlayer);
    EXPECT_FALSE(gp->isGameReady);
    EXPECT_FALSE(player->ready);
    EXPECT_FALSE(PBody()->ready);
    // The computer placed first: the player's spawn readies both, flags cleared.
    gp->loadPlayer = false;
    gp->loadEnemy = true;
    // Stale input is planted on purpose: the checks below prove that the hand-shake wipes it, so
    // that the fight does not open with an old press.
    player->inputBtnAttack = player->inputBtnDefense = true;
    player->inputBtnMove = {1, 1};
    player->InstanceHeroPrefab(asset);
    EXPECT_TRUE(gp->isGameReady);
    EXPECT_TRUE(player->ready);
    EXPECT_TRUE(PBody()->ready);
    EXPECT_FALSE(player->inputBtnAttack);
    EXPECT_FALSE(player->inputBtnDefense);
    EXPECT_EQ(player->inputBtnMove, ae::Vec2(0, 0));
    EXPECT_FALSE(player->stateMachine->ready);  // the machine waits for PlayGame
}

// QuitGame drops both ready flags. With the poll off the tap never reaches the flag, and with the
// machine off the state stays in movement for all ten frames.
TEST_F(PlayerCtrl, PlayGameStartsInIdleAndQuitStopsInPlace) {
    EXPECT_EQ(Now(), S::Idle);
    EXPECT_TRUE(player->stateMachine->ready);
    Stick({1, 0});
    Step(3);
    ASSERT_EQ(Now(), S::Move);
    player->QuitGame();
    Tap("BtnAttack");
    Step(10);
    EXPECT_FALSE(player->ready);
    EXPECT_FALSE(player->stateMachine->ready);
    EXPECT_FALSE(player->inputBtnAttack);
    EXPECT_EQ(Now(), S::Move);  // the machine stops where it was
}

TEST_F(PlayerCtrl, DemoSetUpAdoptsThePlacedBodyAndIsReadyAtOnce) {
    // This is a second controller beside the one from the set-up, and MakePlayer also registers it
    // as gp->inputPlayerCtrl. The checks go through c, since the fixture's player still points to
    // the first.
    auto* c = MakePlayer();
    c->demo = true;
    c->heroTag = "PlayerDemo";
    c->startPos = {2, 8};
    CoreControllerV3* body = c->SpawnBody(*asset, {-10, 3}, 0);
    body->gameObject()->name = "Demo Hero";
    // The body must be assigned before the first frame, because the start-up inside Step adopts
    // it. The body is spawned at x = -10 and must end near startPos.x = 2, which shows that the
    // start-up also moves it.
    c->coreCtrl = body;
    Step();
    EXPECT_EQ(c->heroName, "Demo Hero");
    EXPECT_EQ(c->heroId, 6);
    EXPECT_FLOAT_EQ(c->currentKi(), 100);
    EXPECT_FLOAT_EQ(c->maxKi, 200);
    EXPECT_FLOAT_EQ(c->hp(), 1000);
    EXPECT_FLOAT_EQ(c->maxHp, 1000);
    EXPECT_FLOAT_EQ(c->power, 100);
    EXPECT_EQ(body->gameObject()->tag, "PlayerDemo");
    EXPECT_EQ(body->gameObject()->layer, ae::Layers::kPlayer);
    EXPECT_TRUE(c->ready);
    EXPECT_TRUE(body->ready);
    EXPECT_TRUE(rig->HasCameraTarget(body->transform()));
    EXPECT_NEAR(body->transform()->position().x, 2, 0.5f);
}

// ---- what the computer is told

TEST_F(PlayerCtrl, SwingsAndSkillsRaiseTheComputersFlags) {
    // The bar is filled before the skills so that their ki cost cannot keep them from starting.
    player->ResetKi(200, 200);
    Tap("BtnAttack");
    Step();
    ASSERT_EQ(Now(), S::Attack);
    EXPECT_TRUE(enemy->inputTargetAttack);
    // Lowered by hand, so that finding it raised again after the swing proves a second signal and
    // not a leftover of the first.
    enemy->inputTargetAttack = false;
    Step(30);  // the swing ends
    ASSERT_EQ(Now(), S::Idle);
    EXPECT_TRUE(enemy->inputTargetAttack);  // the end of the swing
    EXPECT_FALSE(enemy->inputTargetEndCombo);

    Tap("BtnSkill1");
    Step();
    // Attack signals are read from the computer's own controller, skill signals from p2, the
    // player's target. Both components sit on the same scene object.
    EXPECT_TRUE(p2->inputTargetSkill1);
    Step(30);
    player->ResetKi(200, 200);
    Tap("BtnSkill2");
    Step();
    ASSERT_EQ(Now(), S::Skill2);
    EXPECT_TRUE(p2->inputTargetSkill2);
    EXPECT_TRUE(player->inputLaunchSkill);
    player->EndSkill2();
    EXPECT_EQ(Now(), S::Idle);
    EXPECT_FALSE(p2->inputTargetSkill2);  // cleared when the state is left
    EXPECT_FALSE(player->inputLaunchSkill);

    player->ResetKi(200, 200);
    Tap("BtnSkill3");
    Step();
    ASSERT_EQ(Now(), S::Skill3);
    EXPECT_TRUE(p2->inputTargetSkill3);
    EXPECT_TRUE(p2->inputTargetOnSkill3);
    // Raised by hand to show that ending skill 3 clears the skill 2 flag too.
    p2->inputTargetSkill2 = true;
    player->EndSkill3();
    EXPECT_FALSE(p2->inputTargetOnSkill3);
    EXPECT_FALSE(p2->inputTargetSkill2);
    // The bar was filled to 200, so 20 left means that skill 3 took 180.
    EXPECT_FLOAT_EQ(player->currentKi(), 20);
}

// ---- the player's transformation

TEST_F(PlayerSpawn, TransformationTakesThreeSecondsOncePerFight) {
    auto* button = ae::GameObject::Create("BtnTransform")->AddComponent<BtnEffectV3>();
    gp->btnTransform = button;
    gp->battleBoosts = EntityBattleBoosts(true, false, false);
    player->InstanceHeroPrefab(Form(7));  // in place
    player->PlayGame();
    ASSERT_FLOAT_EQ(player->power, 0.75f * 160 * 1.3f);
    player->AddHp(-300);
    player->ResetKi(200, 200);
    // The control is never released in this test, so it is still down for the check at the end
    // that no second transformation starts.
    Hold("BtnTransform");
    Step();
    ASSERT_EQ(Now(), S::Transformer);
    EXPECT_TRUE(player->inputTransform);
    EXPECT_TRUE(p2->inputTargetTransform);
    EXPECT_FALSE(p2->allowMove);  // hidden behind the show
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // The hit is left pending during the show. It must cost nothing until idle, where the next
    // frame takes HP from 1100 to 1050.
    PendingHit(50);
    int frames = FramesUntil([&] { return Now() != S::Transformer; }, 400);
    EXPECT_NEAR(frames * arena::kFrame, 3.0f, 2 * arena::kFrame);
    EXPECT_EQ(Now(), S::Idle);
    EXPECT_FALSE(player->inputTransform);
    EXPECT_FALSE(player->inputCanTransform);
    EXPECT_FALSE(p2->inputTargetTransform);
    EXPECT_TRUE(p2->allowMove);
    EXPECT_TRUE(player->stateMachine->ready);
    EXPECT_FLOAT_EQ(player->currentKi(), 0);
    EXPECT_FLOAT_EQ(player->maxKi, 150);
    // The three-quarter factor is gone and the boost stays: 156 becomes 208. HP is carried over,
    // 1400 - 300 = 1100, and not refilled, while ki drops to 0 under the form's limit of 150.
    EXPECT_FLOAT_EQ(player->power, 160 * 1.3f);
    EXPECT_FLOAT_EQ(player->hp(), 1100);
    EXPECT_FLOAT_EQ(player->maxHp, 1400);
    // The hit that waited is taken in idle.
    Step();
    EXPECT_EQ(Now(), S::Hit);
    EXPECT_FLOAT_EQ(player->hp(), 1050);
    // Never again in this fight.
    FramesUntil([&] { return Now() == S::Idle; }, 200);
    // With the new bar full and the control still held, staying in idle shows that the
    // transformation has been used up.
    player->ResetKi(150, 150);
    Step(2);
    EXPECT_EQ(Now(), S::Idle);
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

TEST_F(PlayerSpawn, SeparateFormBecomesTheChosenBodyAtTheTransformation) {
    player->InstanceHeroPrefab(Form(6));
    player->PlayGame();
    ASSERT_EQ(PBody()->heroId, 6);
    // The reference turns false once the basic body is destroyed, which lets the loop below stop
    // at the moment the bodies are swapped, before the return to idle.
    ae::Ref<CoreControllerV3> basic = PBody();
    player->ResetKi(200, 200);
    Hold("BtnTransform");
    FramesUntil([&] { return Now() == S::Transformer; }, 5);
    Hold("BtnTransform", false);
    FramesUntil([&] { return !basic; }, 200);
    ASSERT_NE(PBody(), nullptr);
    EXPECT_EQ(PBody()->heroId, 7);
    EXPECT_EQ(PBody()->gameObject()->tag, "Player");
    EXPECT_TRUE(rig->HasCameraTarget(PBody()->transform()));
    EXPECT_FLOAT_EQ(player->power, 160);
    FramesUntil([&] { return Now() == S::Idle; }, 200);
    EXPECT_EQ(Now(), S::Idle);
}

// ---- the computer's transformation

TEST_F(PlayerCtrl, ComputersTransformationFreezesTheMachineInIdle) {
    Stick({1, 0});
    Step(2);
    ASSERT_EQ(Now(), S::Move);
    // The freeze stops the machine and the body but not the controller, so the flags keep
    // following the controls while the state stays idle.
    player->OnTargetLaunchTransform();
    EXPECT_EQ(Now(), S::Idle);
    EXPECT_FALSE(player->stateMachine->ready);
    EXPECT_FALSE(PBody()->ready);
    Tap("BtnAttack");
    Step();
    EXPECT_TRUE(player->inputBtnAttack);  // the poll goes on
    EXPECT_EQ(Now(), S::Idle);
    player->OnTargetEndTransform();
    EXPECT_TRUE(player->stateMachine->ready);
    EXPECT_TRUE(PBody()->ready);
    // The stick has been held since the start, so the first frame after the freeze goes back to
    // movement. The attack tapped meanwhile was a one-frame press and is not carried over.
    Step();
    EXPECT_EQ(Now(), S::Move);
}

// ---- a lost beam clash

TEST_F(PlayerCtrl, LostClashIsAHeavyHitWithoutDamageAwayFromTheOpponent) {
    player->ResetKi(200, 200);
    Tap("BtnSkill2");
    Step();
    ASSERT_EQ(Now(), S::Skill2);
    player->LaunchSkill2Loss();
    EXPECT_EQ(Now(), S::Hit);
    EXPECT_FALSE(player->stateSkill2->win);
    ASSERT_TRUE(player->currentHitInfo);
    // Refers into the player's current hit, so its values are checked before any more frames run.
    const HitInfo& h = *player->currentHitInfo;
    EXPECT_EQ(h.hitType, HitInfo::kHeavy);
    EXPECT_FLOAT_EQ(h.damage, 0);
    EXPECT_FLOAT_EQ(h.magnitude, 0);
    EXPECT_FLOAT_EQ(h.duration, 1);
    // The direction points away from the opponent, but the zero magnitude means no push, which is
    // why the position checked at the end has not changed.
    EXPECT_NEAR(h.director.x, -1, 1e-5f);  // the opponent is to the right
    EXPECT_EQ(player->inputRotation, RotationType::MANUAL);
    EXPECT_FLOAT_EQ(player->hp(), 1000);
    ae::Vec2 at = PBody()->transform()->position();
    int frames = FramesUntil([&] { return Now() != S::Hit; }, 200);
    // The hit's duration of 1 second is followed by about a tenth more before the state is left;
    // three frames of slack cover rounding to whole frames.
    EXPECT_NEAR(frames * arena::kFrame, 1.1f, 3 * arena::kFrame);
    EXPECT_NEAR((PBody()->transform()->position() - at).Length(), 0, 1e-4f);
}

}  // namespace
