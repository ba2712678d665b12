#pragma once
// The menu scene started by itself (no boot scene) over a save in memory, with a clock the test
// sets and a seeded random source; stepped at a fixed 1/60 s. After Start() the game state has
// loaded and the menu's first entry has run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/game_scenes.h"
#include "data/db.h"
#include "data/db_hooks.h"
#include "data/heroes_unlock_data.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/input/raw_input.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui.h"
#include "menu/shell/gm.h"
#include "services/qb_interface.h"
#include "services/store_menu_hooks.h"

namespace menu_test {

constexpr float kFrame = 1.f / 60.f;

class MenuTest : public ::testing::Test {
protected:
    ae::DateTime now{2024, 6, 12, 10, 0, 0};

    void SetUp() override {
        DbHooks::Get() = DbHooks{};
        StoreMenuHooks::Get() = StoreMenuHooks{};
        ae::Clock::SetNowOverride([this] { return now; });
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        char dir[] = "/tmp/menu_test_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dataDir = dir;
        savedDir = ae::Prefs::DataDir();
        ae::Prefs::SetDataDir(dataDir);
        HeroesUnlockData::RestoreShippedRows();
    }

    void TearDown() override {
        world.reset();
        ae::Prefs::Set(nullptr);
        ae::Prefs::SetDataDir(savedDir);
        ae::Clock::SetNowOverride(nullptr);
        DbHooks::Get() = DbHooks{};
        StoreMenuHooks::Get() = StoreMenuHooks{};
        HeroesUnlockData::RestoreShippedRows();
        std::filesystem::remove_all(dataDir);
    }

    // A new world with the game's scenes, opened on the menu; the game state loads in its first frames.
    void Start(std::uint64_t seed = 7) {
        world.reset();
        ae::Random::InitState(seed);
        world = std::make_unique<ae::World>();
        world->time.fixedDeltaTime = kFrame;
        RegisterGameScenes(*world);
        world->LoadScene(1);
        Frames(3);
        db = ae::FindObjectOfType<Db>(true);
        gm = GM::Instance.get();
        ASSERT_TRUE(db && db->loadDbSuccess());
        ASSERT_TRUE(gm);
        canvas = ae::GameObject::Find("MenuCanvas");
        ASSERT_TRUE(canvas);
    }

    // The menu scene again, as after a battle.
    void Reopen() {
        world->LoadScene(1);
        Frames(2);
        gm = GM::Instance.get();
        canvas = ae::GameObject::Find("MenuCanvas");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    ae::GameObject* Node(const std::string& path) const { return ae::ui::Find(canvas, path); }
    bool Shown(const std::string& path) const {
        ae::GameObject* go = Node(path);
        return go && go->activeInHierarchy();
    }
    bool Click(const std::string& path) const { return ae::ui::Click(canvas, path); }
    // A tap where the node shows on screen, as the mouse gives it: whatever lies on top takes it.
    bool Tap(const std::string& path) const {
        auto* rect = ae::ui::Find<ae::UIRect>(canvas, path);
        return rect && world->Module<ae::UIModule>().Tap(rect->ScreenCenter());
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

    std::unique_ptr<ae::World> world;
    Db* db = nullptr;
    GM* gm = nullptr;
    ae::GameObject* canvas = nullptr;
    std::string dataDir, savedDir;
};

}  // namespace menu_test
