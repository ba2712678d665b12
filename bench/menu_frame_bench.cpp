// One drawn frame of each menu view, stepped at a fixed 1/60 s and drawn by the SDL renderer into a
// 1280x720 window, with what a frame sends: triangles, geometry calls, lines of text, texture
// copies and screens of fill. Needs a display (xvfb-run -a -s "-screen 0 1280x720x24"
// ./build/bench_menu_frame_bench); without one each case says so and is skipped.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_scenes.h"
#include "bench/frame_counters.h"
#include "data/db.h"
#include "data/heroes_unlock_data.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui.h"
#include "menu/shell/gm.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Opens a view of a menu whose first frames are drawn.
struct View {
    const char* name;
    std::function<bool(GM&, ae::GameObject& canvas)> open;
};

const View kViews[] = {
    {"main", [](GM& gm, ae::GameObject&) { return gm.ShowView("MainView"); }},
    {"versus",
     [](GM&, ae::GameObject& c) {
         return ae::ui::Click(&c, "Views/MainView/BtnPlay") &&
                ae::ui::Click(&c, "Views/SelectModes/Content/ContentVersus/BtnGo");
     }},
    {"gallery", [](GM& gm, ae::GameObject&) { return gm.ShowView("Heroes"); }},
    {"chooser",
     [](GM& gm, ae::GameObject&) {
         gm.GoToTrainingMode();
         return true;
     }},
    {"story",
     [](GM& gm, ae::GameObject&) {
         gm.ShowStoryModeView();
         return true;
     }},
    {"bracket",
     [](GM& gm, ae::GameObject&) {
         gm.GoToTournamentMode();
         gm.SelectTournamentHeroId();
         return true;
     }},
    {"shop",
     [](GM& gm, ae::GameObject&) {
         gm.ShowShopView(0);
         return true;
     }},
};

void BM_RenderedMenuFrame(benchmark::State& state) {
    const View& view = kViews[state.range(0)];
    state.SetLabel(view.name);
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        state.SkipWithError("no display (run it under xvfb-run)");
        return;
    }
    // A fresh save in memory; the services' files in a folder of the case's own.
    const std::string savedDir = ae::Prefs::DataDir();
    char tmpl[] = "/tmp/menu_frame_bench_XXXXXX";
    const std::string dir = mkdtemp(tmpl) ? tmpl : "";
    ae::Prefs::SetDataDir(dir);
    ae::Prefs::Set(ae::PrefStore::OpenMemory());
    HeroesUnlockData::RestoreShippedRows();
    ae::Random::InitState(5);
    ae::Clock::SetNowOverride([] { return ae::DateTime{2024, 6, 12, 18, 0, 0}; });
    auto world = std::make_unique<ae::World>();
    world->time.fixedDeltaTime = kFrame;
    RegisterGameScenes(*world);
    world->LoadScene(0);
    auto frame = [&] {
        world->Step(kFrame);
        world->Module<ae::RenderRegistry>().Render(*renderer, ae::Camera::ClearColor());
        SDL_PumpEvents();
    };
    for (int i = 0; i < 600 && !GM::Instance; ++i) frame();
    ae::GameObject* canvas = ae::GameObject::Find("MenuCanvas");
    GM* gm = GM::Instance.get();
    bool opened = false;
    if (gm && canvas) {
        for (int i = 0; i < 30; ++i) frame();
        while (gm->CloseTopPanel()) {
        }
        opened = view.open(*gm, *canvas);
    }
    if (!opened) {
        state.SkipWithError("the view did not open");
    } else {
        for (int i = 0; i < 60; ++i) frame();  // the view's opening and its caches
        for (auto _ : state) frame();
        constexpr int kCounted = 60;
        ae::SdlRenderer::FrameStats sum;
        renderer->CountFrames(true);
        for (int i = 0; i < kCounted; ++i) {
            frame();
            sum += renderer->lastFrame();
        }
        ReportFrames(state, sum, kCounted);
    }
    world.reset();
    ae::Clock::SetNowOverride(nullptr);
    ae::Prefs::Set(nullptr);
    ae::Prefs::SetDataDir(savedDir);
    if (!dir.empty()) std::filesystem::remove_all(dir);
    renderer.reset();
    SDL_Quit();
}
BENCHMARK(BM_RenderedMenuFrame)
    ->DenseRange(0, static_cast<int>(std::size(kViews)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
