// One frame of the real battle scene with its HUD: both fighters and state machines, the bot on
// the player's side, physics, skills, camera, bars and clock, drawn to the null renderer; and the
// same frame drawn by the SDL renderer into a 1280x720 window, with what it sends (needs a
// display: xvfb-run -a -s "-screen 0 1280x720x24" ./build/bench_battle_frame_bench).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>

#include "battle/scene/battle_bot.h"
#include "battle/scene/battle_scene.h"
#include "battle/scene/gp_v3.h"
#include "bench/frame_counters.h"
#include "data/db.h"
#include "data/heroes_unlock_data.h"
#include "engine/camera/camera.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/pref_store.h"
#include "heroes/hero_classes.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Battle {
    std::unique_ptr<ae::World> world;
    GPV3* gp = nullptr;

    void Start(std::uint64_t seed) {
        world.reset();
        HeroesUnlockData::RestoreShippedRows();
        ae::Random::InitState(seed);
        world = std::make_unique<ae::World>();
        world->time.fixedDeltaTime = kFrame;
        world->RegisterScene(2, "Battle", BuildBattleScene);
        Db* db = ae::GameObject::Create("Db")->AddComponent<Db>();
        world->Step(kFrame);
        db->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Versus, 3, 12, LevelOfDifficult::Hard);
        world->LoadScene(2);
        world->Step(kFrame);
        gp = GPV3::Instance.get();
        BattleBot::Attach(seed * 3 + 1);
        for (int i = 0; i < 600 && gp && !gp->gameLaunching; ++i) world->Step(kFrame);
    }
    bool Over() const { return !gp || !gp->gameLaunching; }
};

void BM_BattleFrameWithHud(benchmark::State& state) {
    ae::Prefs::Set(ae::PrefStore::OpenMemory());
    RegisterHeroClasses();
    ae::NullRenderer renderer;
    Battle b;
    std::uint64_t seed = 1;
    b.Start(seed);
    double framesSeconds = 0;
    for (auto _ : state) {
        if (b.Over()) {  // a knock-out: the next fight, outside the measured time
            state.PauseTiming();
            b.Start(++seed);
            state.ResumeTiming();
        }
        auto t0 = std::chrono::steady_clock::now();
        b.world->Step(kFrame);
        b.world->Module<ae::RenderRegistry>().Render(renderer);
        framesSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // The cost as a share of a 60 fps frame (16.67 ms).
    if (state.iterations() > 0)
        state.counters["frame%"] = 100.0 * framesSeconds / static_cast<double>(state.iterations()) * 60.0;
    b.world.reset();
    ae::Prefs::Set(nullptr);
}
BENCHMARK(BM_BattleFrameWithHud)->Unit(benchmark::kMicrosecond);

// Per frame: pieces drawn, SDL geometry calls, vertices, triangles, lines of text, texture copies
// and screens of fill (opaque and blended), counted over a second of frames after the timed ones
// (counting has a cost of its own).
void BM_RenderedBattleFrame(benchmark::State& state) {
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        state.SkipWithError("no display (run it under xvfb-run)");
        return;
    }
    ae::Prefs::Set(ae::PrefStore::OpenMemory());
    RegisterHeroClasses();
    Battle b;
    std::uint64_t seed = 1;
    b.Start(seed);
    auto frame = [&] {
        b.world->Step(kFrame);
        b.world->Module<ae::RenderRegistry>().Render(*renderer, ae::Camera::ClearColor());
        SDL_PumpEvents();
    };
    for (auto _ : state) {
        if (b.Over()) {
            state.PauseTiming();
            b.Start(++seed);
            state.ResumeTiming();
        }
        frame();
    }
    constexpr int kCounted = 60;
    ae::SdlRenderer::FrameStats sum;
    renderer->CountFrames(true);
    int counted = 0;
    for (; counted < kCounted && !b.Over(); ++counted) {
        frame();
        sum += renderer->lastFrame();
    }
    ReportFrames(state, sum, counted);
    state.counters["fillBlended"] = sum.blendedFill / (counted > 0 ? counted : 1);
    b.world.reset();
    ae::Prefs::Set(nullptr);
    renderer.reset();
    SDL_Quit();
}
BENCHMARK(BM_RenderedBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
