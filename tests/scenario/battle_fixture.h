#pragma once
// A whole battle, headless: a fresh world at a fixed frame time with a seeded random source, the
// game state over an in-memory store (optional), and the battle scene loaded from a hand-over
// record in Db.battleInfo, as the menu leaves it.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/hero_asset.h"
#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/input_player_ctrl_v3.h"
#include "battle/scene/battle_bot.h"
#include "battle/scene/battle_scene.h"
#include "battle/scene/gp_v3.h"
#include "data/db.h"
#include "data/db_hooks.h"
#include "data/heroes_unlock_data.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/store/pref_store.h"
#include "heroes/hero_classes.h"

namespace battle_test {

constexpr float kFrame = 1.f / 60.f;

// Both fighters' placement and HP in one frame.
struct FrameTrace {
    float px, py, php, ex, ey, ehp;
    bool operator==(const FrameTrace&) const = default;
};

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        DbHooks::Get() = DbHooks{};
        ae::Clock::SetNowOverride([] { return ae::DateTime{2024, 6, 12, 10, 0, 0}; });
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        HeroesUnlockData::RestoreShippedRows();
    }
    void TearDown() override {
        world.reset();
        ae::Random::ClearForced();
        ae::Prefs::Set(nullptr);
        ae::Clock::SetNowOverride(nullptr);
        DbHooks::Get() = DbHooks{};
        HeroesUnlockData::RestoreShippedRows();
    }

    // A new world seeded with seed; with a game state that has loaded its (fresh) save when withDb.
    void NewWorld(std::uint64_t seed, bool withDb = true) {
        world.reset();
        HeroesUnlockData::RestoreShippedRows();
        ae::Random::InitState(seed);
        world = std::make_unique<ae::World>();
        world->time.fixedDeltaTime = kFrame;
        RegisterHeroClasses();  // as the program does before its first scene
        world->RegisterScene(2, "Battle", BuildBattleScene);
        db = nullptr;
        if (withDb) {
            db = ae::GameObject::Create("Db")->AddComponent<Db>();
            world->Step(kFrame);  // the game state starts and writes its first-run save
        }
    }

    // The menu's hand-over: the record in Db.battleInfo, then the battle scene.
    void Fight(const EntityBattleInfo& record, const EntityBattleBoosts& boosts = {}) {
        if (db) {
            db->battleInfo = std::make_shared<EntityBattleInfo>(record);
            db->battleBoosts = boosts;
        }
        LoadBattle();
    }
    void LoadBattle() {
        world->LoadScene(2);
        world->Step(kFrame);  // built; the controllers start, then the manager's set-up
        gp = GPV3::Instance.get();
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
    template <class F>
    int FramesUntil(F cond, int max, float dt = kFrame) {
        int n = 0;
        while (!cond() && n < max) {
            world->Step(dt);
            ++n;
        }
        return n;
    }

    InputPlayerCtrlV3* player() const { return gp ? dynamic_cast<InputPlayerCtrlV3*>(gp->inputPlayerCtrl.get()) : nullptr; }
    InputEnemyCtrlV3* enemy() const { return gp ? dynamic_cast<InputEnemyCtrlV3*>(gp->inputEnemyCtrl.get()) : nullptr; }
    bool Ended() const { return gp && gp->battleInfo && gp->battleInfo->result != BattleResult::Launch; }
    bool SomeoneOut() const { return player()->hp() <= 0 || enemy()->hp() <= 0; }

    FrameTrace Trace() const {
        auto at = [](const InputControllerV3* c) {
            ae::Vec2 p = c->coreCtrl ? c->coreCtrl->transform()->position() : ae::Vec2{0, 0};
            return std::array<float, 3>{p.x, p.y, c->hp()};
        };
        auto a = at(player()), b = at(enemy());
        return {a[0], a[1], a[2], b[0], b[1], b[2]};
    }

    // Plays a fight with the bot on the player's side until it ends or maxFrames pass; the trace of
    // every frame from the start of play.
    std::vector<FrameTrace> PlayOut(std::uint64_t botSeed, int maxFrames) {
        BattleBot::Attach(botSeed);
        std::vector<FrameTrace> trace;
        FramesUntil([&] { return gp->gameLaunching; }, 600);
        for (int i = 0; i < maxFrames && !Ended(); ++i) {
            world->Step(kFrame);
            trace.push_back(Trace());
        }
        return trace;
    }

    std::unique_ptr<ae::World> world;
    Db* db = nullptr;
    GPV3* gp = nullptr;
};

}  // namespace battle_test
