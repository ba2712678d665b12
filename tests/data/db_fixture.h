#pragma once
// A run of the game state: a world with Db (and its upgrade companion) placed, started by one
// frame, over a preference store in memory or in a file of a temporary folder, with a clock
// the test sets. Restart() plays the next start of the game on the same store.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "data/db.h"
#include "data/db_hooks.h"
#include "data/db_quest.h"
#include "data/db_update.h"
#include "data/heroes_unlock_data.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/store/pref_store.h"

class DbFixture : public ::testing::Test {
protected:
    ae::DateTime now{2024, 3, 10, 12, 0, 0};
    std::unique_ptr<ae::World> world;
    Db* db = nullptr;
    bool fileStore = false;
    std::filesystem::path dir;

    void SetUp() override {
        DbHooks::Get() = DbHooks{};
        ae::Clock::SetNowOverride([this] { return now; });
        ae::Random::InitState(1234);
        OpenStore();
    }

    void TearDown() override {
        world.reset();
        ae::Prefs::Set(nullptr);
        ae::Clock::SetNowOverride(nullptr);
        DbHooks::Get() = DbHooks{};
        HeroesUnlockData::RestoreShippedRows();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // A store in a file of a fresh temporary folder from now on.
    void UseFileStore() {
        fileStore = true;
        dir = std::filesystem::temp_directory_path() /
              ("aura_data_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        OpenStore();
    }

    void OpenStore() {
        ae::Prefs::Set(nullptr);
        ae::Prefs::Set(fileStore ? ae::PrefStore::OpenFile((dir / "prefs.db").string()) : ae::PrefStore::OpenMemory());
    }

    // A new run: a fresh process's tables, a new world, Db placed and started.
    Db* Start(bool withUpdate = true) {
        world.reset();
        HeroesUnlockData::RestoreShippedRows();
        world = std::make_unique<ae::World>();
        ae::GameObject* go = ae::GameObject::Create("Db");
        db = go->AddComponent<Db>();
        if (withUpdate) go->AddComponent<DbUpdate>();
        world->Step(1.f / 60);
        return db;
    }

    // The next start of the game; a file store is closed and opened again in between.
    Db* Restart(bool withUpdate = true) {
        world.reset();
        if (fileStore) OpenStore();
        return Start(withUpdate);
    }

    void StepSeconds(float s) {
        for (float t = 0; t < s; t += 0.1f) world->Step(0.1f);
    }

    static ae::PrefStore& Store() { return ae::Prefs::Get(); }
    EntityPlayer& P() { return *db->player(); }
    DbQuest& Q() { return *DbQuest::Instance(); }

    // Every key with its stored value as text ("i:5", "s:text").
    static std::map<std::string, std::string> Snapshot() {
        std::map<std::string, std::string> out;
        for (const auto& k : Store().Keys()) {
            const int probe = -987654321;
            int i = Store().GetInt(k, probe);
            out[k] = i != probe ? "i:" + std::to_string(i) : "s:" + Store().GetString(k, "");
        }
        return out;
    }
};
