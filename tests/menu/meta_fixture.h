#pragma once
// The menu over the boot scene's services with scripted video networks: a video asked for is
// answered by the next scripted outcome (watched by default) a frame or two later.
#include "engine/device/ad_networks.h"
#include "engine/device/notifications.h"
#include "engine/device/remote_settings.h"
#include "menu_fixture.h"
#include "services/services_object.h"
#include "services/store_ctrl.h"

namespace menu_test {

using Play = ae::ScriptedVideoSource::PlayOutcome;

class MetaTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ae::Clock::SetSteadyOverride([this] { return now; });
        ae::RemoteSettings::ResetForTests();
        ae::Notifications::ResetForTests();
        auto p = std::make_unique<ae::ScriptedVideoSource>();
        video = p.get();
        ae::AdNetworks::SetPrimary(std::make_unique<ae::PrimaryAdNetwork>(std::move(p)));
        ae::AdNetworks::SetBackup(std::make_unique<ae::BackupAdNetwork>(std::make_unique<ae::ScriptedVideoSource>()));
    }
    void TearDown() override {
        MenuTest::TearDown();
        ae::AdNetworks::Reset();
        ae::RemoteSettings::ResetForTests();
        ae::Notifications::ResetForTests();
        ae::Clock::SetSteadyOverride(nullptr);
    }

    // The services come up first (a video loaded), then the menu opens over them.
    void StartWithVideos(std::uint64_t seed = 7) {
        world.reset();
        ae::Random::InitState(seed);
        world = std::make_unique<ae::World>();
        world->time.fixedDeltaTime = kFrame;
        RegisterGameScenes(*world);
        hub = CreateServicesObject().hub;
        StoreCtrl::Instance();  // the boot scene's video broker
        Seconds(0.5f);
        world->LoadScene(1);
        Frames(3);
        db = ae::FindObjectOfType<Db>(true);
        gm = GM::Instance.get();
        ASSERT_TRUE(db && db->loadDbSuccess());
        ASSERT_TRUE(gm);
        canvas = ae::GameObject::Find("MenuCanvas");
        ASSERT_TRUE(canvas);
        ASSERT_TRUE(hub->RewardLoaded);
    }

    // The save in a file of the test's folder from here on, opened as the next start of the game
    // opens it (the world is gone, the tables are a new process's); fresh: the file is removed.
    void OpenSaveFile(bool fresh) {
        world.reset();
        HeroesUnlockData::RestoreShippedRows();
        ae::Prefs::Set(nullptr);
        const std::string file = dataDir + "/prefs.db";
        if (fresh)
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
        ae::Prefs::Set(ae::PrefStore::OpenFile(file));
    }

    // Steps until the video under way has been answered and the next one has loaded.
    void SettleVideo() {
        for (int i = 0; i < 600 && (hub->rewardPlaying() || !hub->RewardLoaded); ++i) Frames(1);
        Frames(2);
    }

    QB_Interface* hub = nullptr;
    ae::ScriptedVideoSource* video = nullptr;
};

}  // namespace menu_test
