#pragma once
// Headless services: a world at a fixed frame time, a fresh in-memory store, a private data
// folder, scripted advertising networks, an injected clock and a seeded random source.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/db_hooks.h"
#include "data/heroes_unlock_data.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/ad_networks.h"
#include "engine/device/clock.h"
#include "engine/device/links.h"
#include "engine/device/notifications.h"
#include "engine/device/remote_settings.h"
#include "engine/store/pref_store.h"
#include "services/qb_interface.h"
#include "services/services_object.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::path(::testing::TempDir()) / "services_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ae::Prefs::SetDataDir(dir_.string());
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        ae::RemoteSettings::ResetForTests();
        ae::Notifications::ResetForTests();
        ae::Random::InitState(1234);
        now_ = {2024, 6, 12, 10, 0, 0};  // a Wednesday
        ae::Clock::SetNowOverride([this] { return now_; });
        ae::Clock::SetSteadyOverride([this] { return now_; });
        ae::Links::SetOpener([this](const std::string& u) {
            opened_.push_back(u);
            return true;
        });
        InstallNetworks();
        world_ = std::make_unique<ae::World>();
    }
    void TearDown() override {
        world_.reset();
        ae::RemoteSettings::ResetForTests();
        ae::Notifications::ResetForTests();
        ae::AdNetworks::Reset();
        HeroesUnlockData::RestoreShippedRows();
        DbHooks::Get() = DbHooks{};
        ae::Clock::SetNowOverride(nullptr);
        ae::Clock::SetSteadyOverride(nullptr);
        ae::Links::SetOpener(nullptr);
        ae::Prefs::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void InstallNetworks() {
        auto p = std::make_unique<ae::ScriptedVideoSource>();
        primary_ = p.get();
        ae::AdNetworks::SetPrimary(std::make_unique<ae::PrimaryAdNetwork>(std::move(p)));
        auto b = std::make_unique<ae::ScriptedVideoSource>();
        backup_ = b.get();
        ae::AdNetworks::SetBackup(std::make_unique<ae::BackupAdNetwork>(std::move(b)));
    }
    // A new run on the same device: new world, same store and data folder.
    void Restart() {
        world_.reset();
        ae::RemoteSettings::ResetForTests();
        ae::Notifications::ResetForTests();
        InstallNetworks();
        world_ = std::make_unique<ae::World>();
    }
    void WriteDataFile(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    void Step(int frames = 1, float dt = 1.f / 60) {
        for (int i = 0; i < frames; ++i) world_->Step(dt);
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
    template <class F>
    bool StepUntil(F pred, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !pred(); ++i) world_->Step(1.f / 60);
        return pred();
    }
    // For work on another thread (the remote-settings fetch).
    template <class F>
    bool StepUntilReal(F pred) {
        for (int i = 0; i < 10000 && !pred(); ++i) {
            world_->Step(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    // The boot scene's services object, started, with its set-up delays (0.1 s, 0.2 s) passed and
    // a first video loaded on the chosen network.
    QB_Interface* StartServices() {
        auto s = CreateServicesObject();
        Step(1);
        Seconds(0.3f);
        Step(3);
        return s.hub;
    }

    std::filesystem::path dir_;
    std::unique_ptr<ae::World> world_;
    ae::DateTime now_;
    ae::ScriptedVideoSource* primary_ = nullptr;
    ae::ScriptedVideoSource* backup_ = nullptr;
    std::vector<std::string> opened_;
};

// Collects the answers of rewarded-video requests.
struct Answers {
    std::vector<bool> got;
    std::function<void(bool)> Callback() {
        return [this](bool v) { got.push_back(v); };
    }
};
