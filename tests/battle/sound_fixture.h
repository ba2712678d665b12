#pragma once
// A headless world with the battle's sound controller over the null audio output, and a battle
// manager that only carries the flags the sounds read (its object stays inactive, so it never
// sets a fight up). Playing() lists what the sound manager plays now.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "data/db_hooks.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace soundtest {

constexpr float kFrame = 1.f / 60.f;

struct Playing {
    int id = 0;
    std::string clip;
    float volume = 0;
    bool loop = false;
    bool music = false;
};

inline std::vector<Playing> NowPlaying() {
    auto& sm = ae::SoundManager::Current();
    std::vector<Playing> out;
    for (int id : sm.PlayingIds())
        if (auto h = sm.FindById(id))
            out.push_back({id, h->clip() ? h->clip()->name : "", h->volume(), h->loop(), h->music()});
    return out;
}

inline int CountPlaying(const std::string& clip) {
    int n = 0;
    for (const auto& p : NowPlaying())
        if (p.clip == clip) ++n;
    return n;
}

inline std::vector<std::string> PlayingClips() {
    std::vector<std::string> out;
    for (const auto& p : NowPlaying()) out.push_back(p.clip);
    return out;
}

class SoundWorld : public ::testing::Test {
protected:
    void SetUp() override {
        DbHooks::Get() = DbHooks{};
        ae::Random::InitState(20240617);
        world.time.fixedDeltaTime = kFrame;
        ae::GameObject* gpObj = ae::GameObject::Create("GP");
        gpObj->SetActive(false);
        gp = gpObj->AddComponent<GPV3>();
        GPV3::Instance = gp;
        gp->isGameReady = true;
        gp->gameLaunching = true;
        ctrl = ae::GameObject::Create("GPSoundCtrl")->AddComponent<GPSoundCtrl>();
        Frames(1);
    }
    void TearDown() override { DbHooks::Get() = DbHooks{}; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    static void StopEverything() {
        ae::SoundManager::Current().StopAllSounds();
        ae::SoundManager::Current().StopAllMusic();
    }

    ae::World world;
    GPV3* gp = nullptr;
    GPSoundCtrl* ctrl = nullptr;
};

}  // namespace soundtest
