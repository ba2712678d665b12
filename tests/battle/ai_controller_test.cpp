// The computer's controller: spawning by difficulty, by story level and from a separate basic form,
// the hand-shake, the alert zone, HP in training and in a fight, the end of a fight, its own
// transformation and freezing for the player's.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "ai_arena.h"
#include "battle/fighter/player_states/state_machine_v3.h"
#include "battle/fighter/player_states/state_win.h"
#include "data/story_lvls_data.h"
#include "engine/core/assets.h"

using namespace ai_arena;

namespace {

// A hero that can still transform in place, with its transformed form's own numbers.
std::shared_ptr<const HeroAsset> Transformer(int id = 6) {
    // Starts from the plain test fighter and changes only the stats that matter. Power 120 and Ki
    // 220 differ from the plain 100 and 200, so a test can tell which form's numbers are in use.
    // No basicHeroId is set, so the hero transforms in place.
    ae::Json j = FighterJson(id);
    j["stats"]["hasTransform"] = true;
    j["stats"]["power"] = 120;
    j["stats"]["maxKi"] = 220;
    j["stats"]["crit"] = 9;
    return HeroAsset::FromJson(j, "test transformer");
}

// Adds a record of the HP notices to the arena, so a test can check what the health bar was told
// as well as the value stored.
class AIController : public ai_arena::AIArena {
protected:
    // Every call adds another subscription, so a test calls this once and clears hpNotes when it
    // wants to look at a single step.
    void Listen() {
        ai->onHpChange.Subscribe([this](float v, float m) { hpNotes.emplace_back(v, m); });
    }
    // Current and maximum HP of each notice, in the order they arrived.
    std::vector<std::pair<float, float>> hpNotes;
};

// What a spawn should show at one difficulty. Each step above Easy adds a tenth of the power and a
// twentieth of the HP, so Hard gives 120 and 1100.
struct DifficultyCase {
    LevelOfDifficult level;
    float power, hp;  // the test hero has power 100 and 1000 HP
};

TEST_F(AIController, DifficultyScalesTheSpawnAndPicksTheTuningRow) {
    const DifficultyCase cases[] = {
        {LevelOfDifficult::Easy, 100, 1000},
        {LevelOfDifficult::Normal, 110, 1050},
        {LevelOfDifficult::Hard, 120, 1100},
        {LevelOfDifficult::Extreme, 130, 1150},
    };
    Listen();
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.level));
        gp->aiLvl = c.level;
        // Drops the notices of the previous spawn, so the last one read below must come from this
        // one.
        hpNotes.clear();
        ai->InstanceHeroPrefab(asset);
        // Compared with a tolerance because factors such as 1.1 have no exact float value.
        EXPECT_NEAR(ai->power, c.power, 1e-3f);
        EXPECT_NEAR(ai->maxHp, c.hp, 1e-2f);
        EXPECT_FLOAT_EQ(ai->hp(), ai->maxHp);
        ASSERT_FALSE(hpNotes.empty());
        EXPECT_EQ(hpNotes.back(), std::make_pair(ai->maxHp, ai->maxHp));  // the bar shows full
        EXPECT_FLOAT_EQ(ai->currentKi(), 100);
        EXPECT_FLOAT_EQ(ai->maxKi, 200);
        EXPECT_FALSE(ai->inputCanTransform);
        // The row reaches the states when both fighters are ready.
        const EntityAIHeroLevel& row = Row(static_cast<int>(c.level));
        // The difficulty's numeric value is the index of its tuning row, so the two have to stay
        // in the same order. The address is compared: the controller points into the table.
        EXPECT_EQ(ai->aiHeroLvl, &row);
        EXPECT_TRUE(ai->ready);
        EXPECT_FLOAT_EQ(ai->stateAIIdle->idleTime, row.idleTime);
        EXPECT_FLOAT_EQ(ai->stateAIIdle->transformChange, row.transformChange);
        EXPECT_FLOAT_EQ(ai->stateAIIdle->dangerousDefenseChange, row.dangerousDefenseChange);
        EXPECT_FLOAT_EQ(ai->stateAIIdle->defenseSkill3Change, row.defenseSkill3Change);
        EXPECT_FLOAT_EQ(ai->stateAIBuff->warningResponseTime, row.warningResponseTime);
        EXPECT_FLOAT_EQ(ai->stateAIBuff->dangerousCooldown, row.dangerousCooldown);
        EXPECT_FLOAT_EQ(ai->stateAIBuff->warningAttackChange, row.warningAttackChange);
        EXPECT_FLOAT_EQ(ai->stateAIIdleDefense->HitAttackChange(), row.hitAttackChange);
        EXPECT_FLOAT_EQ(ai->stateAIIdleDefense->HitDefenseChange(), row.hitDefenseChange);
        // The charge keeps its own fixed chance of returning to Idle.
        EXPECT_FLOAT_EQ(ai->stateAIBuff->endAttackChange, 0.66f);
        EXPECT_EQ(ai->coreCtrl->gameObject()->tag, "Enemy");
        EXPECT_EQ(ai->coreCtrl->gameObject()->layer, ae::Layers::kEnemy);
        EXPECT_TRUE(rig->HasCameraTarget(ai->coreCtrl->transform()));
    }
}

TEST_F(AIController, AHeroThatCanStillTransformFightsAtThreeQuarters) {
    gp->aiLvl = LevelOfDifficult::Hard;
    ai->InstanceHeroPrefab(Transformer());
    EXPECT_TRUE(ai->inputCanTransform);
    // 120 times 1.2 for Hard is 144, and three quarters of that is 108.
    EXPECT_NEAR(ai->power, 0.75f * 120 * 1.2f, 1e-3f);
    // This comes to 90: the asset's own crit of 9 plays no part, and the difficulty factor is not
    // applied.
    EXPECT_NEAR(ai->crit, 0.75f * 120, 1e-3f);  // taken from the body's power
    // HP is not held back: the full 1000 times 1.1.
    EXPECT_NEAR(ai->maxHp, 1100, 1e-2f);
}

TEST_F(AIController, AStoryBossUsesItsLevelAndTheNormalRow) {
    // Extreme is set here and in the battle info, so finding row 1 below shows that a story fight
    // ignores the chosen difficulty for tuning.
    gp->aiLvl = LevelOfDifficult::Extreme;
    gp->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Story, 6, 2, 4, LevelOfDifficult::Extreme);
    const EntityStoryLvl* lvl = StoryLvlsData::GetLevelData(2, 4);
    ASSERT_NE(lvl, nullptr);
    // Left over from an earlier fight, as it were; the spawn has to put turning back to AUTO.
    ai->inputRotation = RotationType::LOCK;
    // The asset could transform, yet a story boss must not: inputCanTransform has to come out
    // false, and the numbers come from the level instead of the hero.
    ai->InstanceHeroPrefab(Transformer());
    EXPECT_EQ(ai->storyState, 2);
    EXPECT_EQ(ai->storyLevel, 4);
    EXPECT_FLOAT_EQ(ai->hp(), static_cast<float>(lvl->hp));
    EXPECT_FLOAT_EQ(ai->maxHp, static_cast<float>(lvl->hp));
    // Ki starts at 100 here too; only its maximum is taken from the level.
    EXPECT_FLOAT_EQ(ai->currentKi(), 100);
    EXPECT_FLOAT_EQ(ai->maxKi, static_cast<float>(lvl->mp));
    EXPECT_FLOAT_EQ(ai->power, static_cast<float>(lvl->atk));
    EXPECT_FLOAT_EQ(ai->crit, static_cast<float>(lvl->critical));
    EXPECT_EQ(ai->aiHeroLvl, &Row(1));
    EXPECT_FALSE(ai->inputCanTransform);
    EXPECT_EQ(ai->inputRotation, RotationType::AUTO);
    ASSERT_TRUE(ai->coreCtrl);
}

TEST_F(AIController, ASpawnThatCannotBeMadePlacesNobody) {
    // A spawn that has to fail: arrange sets up the game for it and prefab is what is handed to
    // the controller, null in the last row.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::shared_ptr<const HeroAsset> prefab;
    } cases[] = {
        {"story level outside the table",
         [this] {
             // 9 is a story state the level table does not hold, so the boss has no numbers to
             // fight with.
             gp->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Story, 6, 9, 0, LevelOfDifficult::Easy);
         },
         asset},
        {"basic form missing",
         [] {},
         [] {
             ae::Json j = FighterJson(40);
             j["stats"]["hasTransform"] = true;
             // No asset exists under this id, so the form that should fight first cannot be
             // loaded.
             j["stats"]["basicHeroId"] = 987654;
             return HeroAsset::FromJson(j, "form with a missing basic form");
         }()},
        {"no asset", [] {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gp->battleInfo.reset();
        // Lowered for each row, so a failed spawn that still reported itself as loaded would be
        // noticed.
        gp->loadEnemy = false;
        gp->isGameReady = false;
        c.arrange();
        ai->InstanceHeroPrefab(c.prefab);
        // SetUp had already given the computer a body, so this also shows that a failed spawn does
        // not leave the old one standing.
        EXPECT_FALSE(ai->coreCtrl);
        EXPECT_FALSE(gp->loadEnemy);
        EXPECT_FALSE(gp->isGameReady);
    }
    // The frame and a start still run without a body.
    ae::Random::ForceValues({0.9f});
    ai->PlayGame();
    Frames(3);
    EXPECT_EQ(Now(), "Idle");
}

TEST_F(AIController, WhicheverSpawnIsSecondReadiesBoth) {
    // SetUp has already completed the hand-shake, so all its flags are lowered to play it again
    // from the start, with the computer first.
    gp->loadPlayer = false;
    gp->loadEnemy = false;
    gp->isGameReady = false;
    ai->ready = false;
    CoreControllerV3* first = ai->coreCtrl.get();
    // The reference turns false once the object is destroyed, which the raw pointer cannot show.
    ae::Ref<CoreControllerV3> firstRef(first);
    ai->InstanceHeroPrefab(asset);
    EXPECT_FALSE(firstRef);  // the old body is gone at once
    EXPECT_TRUE(gp->loadEnemy);
    EXPECT_FALSE(gp->isGameReady);
    EXPECT_FALSE(ai->ready);
    EXPECT_FALSE(ai->coreCtrl->ready);
    // Stands for the player's hero having loaded in the meantime. The next spawn finds both flags
    // raised and readies the game, the controller and the body.
    gp->loadPlayer = true;
    ai->InstanceHeroPrefab(asset);
    EXPECT_TRUE(gp->isGameReady);
    EXPECT_TRUE(ai->ready);
    EXPECT_TRUE(ai->coreCtrl->ready);
    EXPECT_FALSE(ai->stateMachineAIV3->ready);  // until the fight starts
    ae::Random::ForceValues({0.9f});
    ai->PlayGame();
    EXPECT_TRUE(ai->stateMachineAIV3->ready);
    EXPECT_EQ(Now(), "Idle");
    // A newly built machine has begin set; starting the fight uses it up.
    EXPECT_FALSE(ai->stateAIIdle->begin);
}

// A hero asset root holding one basic form beside the real assets.
class BasicFormRoot {
public:
    // Builds a temporary asset root: everything in the real root is linked in except HeroV3s,
    // which becomes a real folder with a single hero. The process id in the name keeps test runs
    // at the same time apart. The caches are cleared after the switch, because they may still hold
    // assets read from the old root.
    explicit BasicFormRoot(int id) : old_(ae::Assets::Root()) {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("ai_basic_form_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "HeroV3s");
        for (const auto& e : fs::directory_iterator(old_))
            if (e.path().filename() != "HeroV3s") fs::create_directory_symlink(e.path(), dir_ / e.path().filename());
        ae::Json j = FighterJson(id);
        j["stats"]["power"] = 60;
        j["stats"]["maxHp"] = 500;
        j["stats"]["crit"] = 3;
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the root is switched and anything can read it.
        std::ofstream(dir_ / "HeroV3s" / ("Hero_" + std::to_string(id) + ".json")) << j.dump();
        ae::Assets::SetRoot(dir_.string());
        ae::Assets::ClearCache();
        HeroAsset::ClearCache();
    }
    // Puts the old root back before the folder goes, so nothing can be loaded from a deleted
    // place. remove_all deletes the links without following them, so the real assets stay, and the
    // error code form keeps a failed delete from throwing out of a destructor.
    ~BasicFormRoot() {
        ae::Assets::SetRoot(old_);
        ae::Assets::ClearCache();
        HeroAsset::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string old_;
    std::filesystem::path dir_;
};

TEST_F(AIController, ASeparateBasicFormFightsFirstAndTheChosenFormTakesOver) {
    // Lives until the end of the test, so the real root comes back even if an ASSERT leaves early.
    BasicFormRoot root(77);
    ae::Json j = FighterJson(78);
    j["stats"]["hasTransform"] = true;
    j["stats"]["basicHeroId"] = 77;
    j["stats"]["power"] = 150;
    j["stats"]["maxHp"] = 1200;
    j["stats"]["maxKi"] = 250;
    j["stats"]["crit"] = 12;
    auto chosen = HeroAsset::FromJson(j, "chosen form");
    gp->aiLvl = LevelOfDifficult::Normal;
    ai->InstanceHeroPrefab(chosen);
    ASSERT_TRUE(ai->coreCtrl);
    EXPECT_EQ(ai->coreCtrl->heroId, 77);
    // 60 times 1.1 is 66. The three-quarter rule for heroes that can still transform is not
    // applied when a separate basic form fights first.
    EXPECT_NEAR(ai->power, 60 * 1.1f, 1e-3f);  // the basic body's power, not held back
    EXPECT_FLOAT_EQ(ai->crit, 3);
    EXPECT_NEAR(ai->maxHp, 1200 * 1.05f, 1e-2f);  // the chosen form's HP from the first frame
    EXPECT_TRUE(ai->inputCanTransform);

    ae::Ref<CoreControllerV3> basic(ai->coreCtrl.get());
    float hpBefore = ai->hp();
    Fresh(1, 200);
    // Fresh has just set HP to 1000 of 1000 and taken away the right to transform, so both are put
    // back before the state is entered.
    ai->ResetHp(hpBefore, ai->maxHp);
    ai->inputCanTransform = true;
    PlayerAt(12);
    Go(S::Transform);
    Frames(100);  // past the respawn at 1.5 s
    EXPECT_FALSE(basic);
    ASSERT_TRUE(ai->coreCtrl);
    EXPECT_EQ(ai->coreCtrl->heroId, 78);
    EXPECT_TRUE(rig->HasCameraTarget(ai->coreCtrl->transform()));
    EXPECT_EQ(ai->coreCtrl->gameObject()->tag, "Enemy");
    // 150 times 1.1 is 165: the difficulty factor is applied again to the new form's power, while
    // HP below is carried over as it was.
    EXPECT_NEAR(ai->power, 150 * 1.1f, 1e-3f);
    EXPECT_FLOAT_EQ(ai->crit, 12);
    EXPECT_FLOAT_EQ(ai->currentKi(), 0);
    EXPECT_FLOAT_EQ(ai->maxKi, 250);
    EXPECT_FLOAT_EQ(ai->hp(), hpBefore);
}

TEST_F(AIController, OwnTransformationSequence) {
    gp->aiLvl = LevelOfDifficult::Hard;
    ai->InstanceHeroPrefab(Transformer());
    Fresh(1, 200);
    // Partly drained, so that a refill or a rescaling during the change would be visible.
    ai->ResetHp(700, 1000);
    ai->inputCanTransform = true;
    PlayerAt(12);
    Go(S::Transform);
    EXPECT_TRUE(ai->inputTransform);
    EXPECT_TRUE(p1->inputTargetTransform);
    Frames(88);  // 1.47 s: before the new form
    EXPECT_FLOAT_EQ(ai->maxKi, 200);
    Frames(4);  // 1.53 s
    EXPECT_EQ(Now(), "Transform");
    EXPECT_FLOAT_EQ(ai->currentKi(), 0);
    EXPECT_FLOAT_EQ(ai->maxKi, 220);
    // 120 times 1.2 is 144: the three-quarter hold of the basic form is gone.
    EXPECT_NEAR(ai->power, 120 * 1.2f, 1e-3f);
    EXPECT_FLOAT_EQ(ai->hp(), 700);  // neither scaled nor refilled
    ae::Random::ForceValues({0.9f, 0.9f});
    int n = FramesUntil([&] { return Now() != "Transform"; }, 200);
    // 92 frames have already run, so they are added to n; the whole sequence is 3 s, about 180
    // frames, with the new form at its middle.
    EXPECT_NEAR((92 + n) * kFrame, 3.0f, 2.5f * kFrame);
    EXPECT_EQ(Now(), "Idle");
    EXPECT_TRUE(ai->stateMachineAIV3->ready);
    EXPECT_FALSE(ai->inputTransform);
    EXPECT_FALSE(ai->inputCanTransform);
    EXPECT_FALSE(p1->inputTargetTransform);
}

TEST_F(AIController, FreezesWhileThePlayerTransforms) {
    Fresh();
    PlayerAt(4);
    Frames(1);
    Go(S::Move);
    p1->inputTransform = true;  // the player's controller raises these before the freeze
    ai->inputTargetTransform = true;
    ae::Random::ForceValues({0.9f});
    // Pause drops the current state for Idle and stops the body, but the decision machine stays
    // ready, which is why hits can still be answered below.
    ai->Pause();
    EXPECT_EQ(Now(), "Idle");
    EXPECT_FALSE(ai->coreCtrl->ready);
    EXPECT_TRUE(ai->stateMachineAIV3->ready);
    // A long-elapsed timer and the skill notice below both give Idle a reason to act, so 90 quiet
    // frames show the freeze and not a lack of cause.
    ai->stateAIIdle->idleTimer = 10;
    ai->inputTargetSkill2 = true;
    ae::Random::ForceValues({0.0f, 0.0f, 0.0f});  // any decision would change the state
    Frames(90);
    EXPECT_EQ(Now(), "Idle");
    EXPECT_TRUE(ai->inputTargetSkill2);
    Pending(10);
    Frames(1);
    EXPECT_EQ(Now(), "Hit");  // hits still land
    // Lowered before Play, since Idle makes no decisions while this flag is up.
    ai->inputTargetTransform = false;
    ai->Play();
    EXPECT_TRUE(ai->coreCtrl->ready);
    EXPECT_TRUE(ai->stateMachineAIV3->ready);
}

TEST_F(AIController, AlertZoneBoundariesBelongToTheInnerZone) {
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        const EntityAIHeroLevel& row = Row(level);
        // Both limits include their own value: exactly distance0 is already the warning zone and
        // exactly distance1 the danger zone, while 0.01 beyond belongs to the next zone out.
        struct Case {
            float d;
            int zone;
        } cases[] = {{row.distance0 + 0.01f, 0}, {row.distance0, 1}, {row.distance1 + 0.01f, 1},
                     {row.distance1, 2},         {0, 2}};
        for (const auto& c : cases) EXPECT_EQ(InputEnemyCtrlV3::AlertZone(c.d, row), c.zone) << c.d;
    }
    // In play, from the bodies' positions (row 0: 11 and 5.5; the computer stands at x = 4).
    ai->aiHeroLvl = &Row(0);
    // From x = 4 these are 11, 11.5, 5.5 and 6 away. Such values are exact in a float, so the two
    // on a limit really do test equality.
    struct Placed {
        float x;
        int zone;
    } placed[] = {{-7, 1}, {-7.5f, 0}, {-1.5f, 2}, {-2, 1}};
    for (const auto& p : placed) {
        Place(p1, {p.x, 5});
        Frames(1);
        EXPECT_EQ(ai->inputAlertDistance, p.zone) << p.x;
    }
    // The same place: the danger zone, and the direction last seen (the player was to the left).
    Place(p1, ai->coreCtrl->transform()->position());
    Frames(1);
    EXPECT_FLOAT_EQ(ai->inputNormalizedVector.x, -1);
    EXPECT_FLOAT_EQ(ai->inputNormalizedVector.y, 0);
    EXPECT_EQ(ai->inputAlertDistance, 2);
}

TEST_F(AIController, TrainingRefillsInsteadOfAKnockOut) {
    Fresh();
    Listen();
    ai->training = true;
    ai->AddHp(-400);
    EXPECT_FLOAT_EQ(ai->hp(), 600);
    ai->AddHp(-600);  // exactly 0 refills too
    EXPECT_FLOAT_EQ(ai->hp(), 1000);
    EXPECT_EQ(hpNotes.back(), std::make_pair(1000.f, 1000.f));
    // From the refilled 1000 this would end at -1999; the excess is dropped and HP is full again,
    // with the fight still running.
    ai->AddHp(-2999);
    EXPECT_FLOAT_EQ(ai->hp(), 1000);
    EXPECT_EQ(Now(), "Idle");
    EXPECT_TRUE(ai->stateMachineAIV3->ready);
}

TEST_F(AIController, AKnockOutEndsTheFightForBoth) {
    Fresh();
    // Raised by hand, as Fresh does not touch it, so that the knock-out can be seen to lower it.
    gp->isGameReady = true;
    ai->AddHp(-1500);
    EXPECT_FLOAT_EQ(ai->hp(), -500);  // not clamped
    EXPECT_EQ(Now(), "Loss");
    EXPECT_FALSE(ai->ready);
    EXPECT_FALSE(ai->stateMachineAIV3->ready);
    EXPECT_FALSE(gp->isGameReady);
    EXPECT_EQ(p1->stateMachine->CurrentState(), p1->stateWin.get());  // the player won
    EXPECT_EQ(ai->inputRotation, RotationType::LOCK);  // the body's defeat

    Fresh();
    ai->Win();
    EXPECT_EQ(Now(), "Win");
    EXPECT_FALSE(ai->ready);
    EXPECT_FALSE(ai->stateMachineAIV3->ready);
    // Half a second of frames shows that nothing still running leads out of the final state.
    Frames(30);
    EXPECT_EQ(Now(), "Win");
}

TEST_F(AIController, QuitStopsAndHidesAndReplaySpawnsAfresh) {
    Fresh();
    ai->QuitGame();
    EXPECT_FALSE(ai->ready);
    EXPECT_FALSE(ai->stateMachineAIV3->ready);
    // The body is only hidden, not destroyed; Replay below is what removes it.
    EXPECT_FALSE(ai->coreCtrl->gameObject()->activeSelf());

    ae::Ref<CoreControllerV3> old(ai->coreCtrl.get());
    // Used only for comparing addresses: Replay builds new states, so this one must not be read
    // afterwards.
    StateAI_Idle* oldIdle = ai->stateAIIdle.get();
    ai->inputFlip = false;
    ai->Replay();
    EXPECT_FALSE(old);
    ASSERT_TRUE(ai->coreCtrl);
    EXPECT_NE(ai->stateAIIdle.get(), oldIdle);
    EXPECT_TRUE(ai->stateAIIdle->begin);
    EXPECT_TRUE(ai->inputFlip);
    // Ready again through the hand-shake, yet the decision machine below stays off until PlayGame
    // starts the fight.
    EXPECT_TRUE(ai->ready);  // the player's hero stands: readied again
    EXPECT_FALSE(ai->stateMachineAIV3->ready);
}

TEST_F(AIController, ADemoBodyIsAdoptedAtStartUp) {
    CoreControllerV3* body = asset->Instantiate({0, 8}, 0);
    body->gameObject()->name = "Demo Hero";
    auto* demo = MakeComputer({6, 6});
    demo->demo = true;
    // Handed over before the first frame, because the controller adopts the body in its start-up,
    // which that frame runs.
    demo->coreCtrl = body;
    Frames(1);
    EXPECT_EQ(demo->heroName, "Demo Hero");
    EXPECT_EQ(demo->heroId, 6);
    EXPECT_FLOAT_EQ(demo->hp(), 1000);
    EXPECT_FLOAT_EQ(demo->currentKi(), 100);
    EXPECT_FLOAT_EQ(demo->power, 100);
    EXPECT_EQ(demo->aiHeroLvl, &Row(1));
    // The body was made at x = 0, so adopting it also moves it to the controller's start position.
    EXPECT_FLOAT_EQ(body->transform()->position().x, 6);
    EXPECT_EQ(body->gameObject()->tag, "Enemy");
    EXPECT_TRUE(demo->ready);
    EXPECT_TRUE(body->ready);
    EXPECT_EQ(body->inputCtrl.get(), demo);
}

}  // namespace
