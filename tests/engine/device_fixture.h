#pragma once
// A world with a fresh in-memory store and a private data folder, stepped at a fixed frame time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <chrono>

#include "engine/core/world.h"
#include "engine/device/ad_networks.h"
#include "engine/device/clock.h"
#include "engine/device/notifications.h"
#include "engine/device/remote_settings.h"
#include "engine/store/pref_store.h"

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::path(::testing::TempDir()) / "device_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ae::Prefs::SetDataDir(dir_.string());
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        ae::RemoteSettings::ResetForTests();
        ae::Notifications::ResetForTests();
        ae::AdNetworks::Reset();
        world_ = std::make_unique<ae::World>();
    }
    void TearDown() override {
        world_.reset();
        ae::RemoteSettings::ResetForTests();
        ae::Notifications::ResetForTests();
        ae::AdNetworks::Reset();
        ae::Clock::SetNowOverride(nullptr);
        ae::Clock::SetSteadyOverride(nullptr);
        ae::Prefs::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void WriteDataFile(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    void Step(int frames = 1, float dt = 1.f / 60) {
        for (int i = 0; i < frames; ++i) world_->Step(dt);
    }
    // Steps until pred holds, at most maxFrames; returns whether it held.
    template <class F>
    bool StepUntil(F pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !pred(); ++i) world_->Step(1.f / 60);
        return pred();
    }
    // For work on another thread: steps with a short real pause between frames, for up to 10 s.
    template <class F>
    bool StepUntilReal(F pred) {
        for (int i = 0; i < 10000 && !pred(); ++i) {
            world_->Step(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    std::filesystem::path dir_;
    std::unique_ptr<ae::World> world_;
};
