// What a player waits for between screens, each against the cost of a 60 fps frame (16.67 ms):
// start-up (a new world, the boot scene, the save, the menu scene) to the first drawn menu frame,
// and the menu's Versus FIGHT to the first drawn battle frame. Every frame of the way is stepped
// at a fixed 1/60 s and drawn, flat out; the time shown is the work of the whole way. The counters
// give its mean and longest frame against a 60 fps frame ("mean%", "worst%": above 100 a frame is
// dropped), the frames stepped and the seconds they take at 60 fps ("wait_s": what the player
// waits, mostly the loading view's delay).
// The SDL variants draw into a 1280x720 window and need a display:
// xvfb-run -a -s "-screen 0 1280x720x24" ./build/bench_menu_flow_bench
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_scenes.h"
#include "battle/scene/gp_v3.h"
#include "data/heroes_unlock_data.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui.h"
#include "menu/shell/gm.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMaxFrames = 60 * 30;

// The frames of one way, timed one by one.
struct Way {
    double seconds = 0;
    double worst = 0;
    int frames = 0;
    void Add(double s) {
        seconds += s;
        worst = std::max(worst, s);
        ++frames;
    }
    // One iteration's way into the running total.
    void Merge(const Way& w) {
        seconds += w.seconds;
        worst = std::max(worst, w.worst);
        frames += w.frames;
    }
};

// A fresh save in a folder of its own, as a first run finds it.
struct Run {
    std::string dir;
    std::string savedDir;
    Run() {
        char tmpl[] = "/tmp/menu_flow_bench_XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "";
        savedDir = ae::Prefs::DataDir();
        ae::Prefs::SetDataDir(dir);
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        HeroesUnlockData::RestoreShippedRows();
        ae::Random::InitState(7);
    }
    ~Run() {
        ae::Prefs::Set(nullptr);
        ae::Prefs::SetDataDir(savedDir);
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

// Steps and draws frames until done() holds after a drawn frame; false when it never does.
bool StepUntil(ae::World& world, ae::Renderer& renderer, Way& way, const std::function<bool()>& done) {
    for (int i = 0; i < kMaxFrames; ++i) {
        auto t0 = Clock::now();
        world.Step(kFrame);
        world.Module<ae::RenderRegistry>().Render(renderer, ae::Camera::ClearColor());
        SDL_PumpEvents();
        way.Add(std::chrono::duration<double>(Clock::now() - t0).count());
        if (done()) return true;
    }
    return false;
}

bool MenuShown() { return GM::Instance && ae::GameObject::Find("MenuCanvas") != nullptr; }

// A new world booted to its first drawn menu frame; the world's making is part of the way.
std::unique_ptr<ae::World> Boot(ae::Renderer& renderer, Way& way) {
    auto t0 = Clock::now();
    auto world = std::make_unique<ae::World>();
    world->time.fixedDeltaTime = kFrame;
    RegisterGameScenes(*world);
    world->LoadScene(0);
    way.seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    if (!StepUntil(*world, renderer, way, MenuShown)) return nullptr;
    return world;
}

void Report(benchmark::State& state, const Way& total, int runs) {
    if (runs == 0) return;
    const double frames = static_cast<double>(total.frames) / runs;
    state.counters["mean%"] = 100.0 * total.seconds / total.frames / kFrameSeconds;
    state.counters["worst%"] = 100.0 * total.worst / kFrameSeconds;
    state.counters["frames"] = frames;
    state.counters["wait_s"] = frames * kFrameSeconds;
}

void BootToMenu(benchmark::State& state, ae::Renderer& renderer) {
    Way total;
    int runs = 0;
    for (auto _ : state) {
        Run run;
        Way way;
        auto world = Boot(renderer, way);
        if (!world) {
            state.SkipWithError("the menu never showed");
            return;
        }
        world.reset();
        state.SetIterationTime(way.seconds);
        total.Merge(way);
        ++runs;
    }
    Report(state, total, runs);
}

void MenuToBattle(benchmark::State& state, ae::Renderer& renderer) {
    Way total;
    int runs = 0;
    for (auto _ : state) {
        Run run;
        Way boot;
        auto world = Boot(renderer, boot);
        ae::GameObject* menu = world ? ae::GameObject::Find("MenuCanvas") : nullptr;
        bool ready = menu && ae::ui::Click(menu, "Views/MainView/BtnPlay") &&
                     ae::ui::Click(menu, "Views/SelectModes/Content/ContentVersus/BtnGo") &&
                     ae::ui::Click(menu, "Views/ModeVersus/BtnPick");
        if (!ready) {
            state.SkipWithError("no Versus view to fight from");
            return;
        }
        Way way;
        auto t0 = Clock::now();
        ae::ui::Click(menu, "Views/ModeVersus/BtnFight");
        way.seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        if (!StepUntil(*world, renderer, way, [] { return GPV3::Instance.get() != nullptr; })) {
            state.SkipWithError("the battle never opened");
            return;
        }
        world.reset();
        state.SetIterationTime(way.seconds);
        total.Merge(way);
        ++runs;
    }
    Report(state, total, runs);
}

void BM_BootToFirstMenuFrame(benchmark::State& state) {
    ae::NullRenderer renderer;
    BootToMenu(state, renderer);
}
BENCHMARK(BM_BootToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_MenuToBattle(benchmark::State& state) {
    ae::NullRenderer renderer;
    MenuToBattle(state, renderer);
}
BENCHMARK(BM_MenuToBattle)->Unit(benchmark::kMillisecond)->UseManualTime();

template <void (*Way)(benchmark::State&, ae::Renderer&)>
void Rendered(benchmark::State& state) {
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        state.SkipWithError("no display (run it under xvfb-run)");
        return;
    }
    Way(state, *renderer);
    renderer.reset();
    SDL_Quit();
}
BENCHMARK(Rendered<BootToMenu>)->Name("BM_RenderedBootToFirstMenuFrame")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Rendered<MenuToBattle>)->Name("BM_RenderedMenuToBattle")->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
