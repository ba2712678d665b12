// auraduel: picks the backends, opens the save and runs the frame loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "app/game_scenes.h"
#include "engine/audio/sound_manager.h"
#include "engine/camera/camera.h"
#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/device/dialog.h"
#include "engine/device/video_panel.h"
#include "engine/input/raw_input.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_events.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/pref_store.h"

namespace {

using Clock = std::chrono::steady_clock;

int Run(const ae::AppOptions& o) {
    std::unique_ptr<ae::Renderer> renderer;
    std::unique_ptr<ae::SdlEvents> events;
    if (o.headless) {
        renderer = std::make_unique<ae::NullRenderer>();
    } else {
        renderer = ae::SdlRenderer::Create();
        if (!renderer) {
            std::fprintf(stderr, "auraduel: cannot open the game window (see above); --headless runs without one\n");
            SDL_Quit();
            return 1;
        }
        events = std::make_unique<ae::SdlEvents>();
        ae::SoundManager::SetPreferredOutput(ae::AudioOutput::Device);  // headless runs stay silent
    }

    int rc = 0;
    {
        // A fixed step plays its frames as fast as it can: the clocks follow the frames, so a
        // seeded run meets the same cooldowns and days however fast this machine is.
        std::optional<ae::FrameClock> frameClock;
        if (o.fixedDt > 0) frameClock.emplace();
        ae::World world;
        RegisterGameScenes(world);
        int start = o.scene;
        if (!world.HasScene(start)) {
            ae::Log::Error(ae::Str("No scene with build index ", start, "; starting at scene 0"));
            start = 0;
        }
        world.LoadScene(start);

        bool drawn = false;
        auto last = Clock::now();
        for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
            auto frameStart = Clock::now();
            ae::RawInput::BeginFrame();
            if (events && !events->Poll(*renderer, world)) break;
            // Escape quits only when the menu allows it, and never over a video or a dialog
            // (either may have opened since the menu last decided).
            if (ae::AppOptions::Get().escapeQuits && ae::RawInput::GetKeyDown(ae::Key::Escape) &&
                !ae::VideoPanel::Current() && !ae::TwoButtonDialog::Current())
                break;

            float dt = o.fixedDt;
            if (dt <= 0) {
                dt = frame == 0 ? 1.f / static_cast<float>(std::max(1, world.time.targetFrameRate))
                                : std::chrono::duration<float>(frameStart - last).count();
            }
            last = frameStart;
            world.Step(dt);
            if (frameClock) frameClock->Advance(dt);
            // A headless run shows nothing, so nothing is drawn. The frame a screenshot shows is
            // read back as it is presented; without a frame count, the run may end at any frame.
            if (!o.headless) {
                if (!o.screenshot.empty() && (o.frames < 0 || frame == o.frames - 1)) renderer->CaptureNextFrame();
                world.Module<ae::RenderRegistry>().Render(*renderer, ae::Camera::ClearColor());
            }
            drawn = true;
            if (ae::RawInput::quitRequested()) break;

            // Real-time runs keep to the frame-rate target; a fixed step runs flat out, windowed
            // or not, so that N frames can be timed.
            if (o.fixedDt <= 0) {
                int fps = world.time.targetFrameRate > 0 ? world.time.targetFrameRate : 60;
                auto budget = std::chrono::duration<double>(1.0 / fps);
                auto used = Clock::now() - frameStart;
                if (used < budget) std::this_thread::sleep_for(budget - used);
            }
        }
        if (!o.screenshot.empty()) {
            if (!drawn) {
                ae::Log::Error(ae::Str("No screenshot written to ", o.screenshot, ": no frame was drawn"));
                rc = 1;
            } else if (!renderer->SaveScreenshot(o.screenshot)) {
                rc = 1;
            }
        }
    }
    renderer.reset();
    if (!o.headless) SDL_Quit();
    return rc;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ae::AppOptions options;
    std::string error;
    if (!ae::ParseAppOptions(args, options, error)) {
        std::fprintf(stderr, "auraduel: %s\n%s", error.c_str(), ae::AppOptionsUsage("auraduel").c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", ae::AppOptionsUsage("auraduel").c_str());
        return 0;
    }
    if (std::string fight = FightOptionsError(options); !fight.empty()) {
        std::fprintf(stderr, "auraduel: %s\n", fight.c_str());
        return 2;
    }
    ae::AppOptions::Get() = options;

    if (options.seedSet)
        ae::Random::InitState(options.seed);
    else if (!options.headless)  // headless runs keep the fixed default seed
        ae::Random::InitState(static_cast<std::uint64_t>(Clock::now().time_since_epoch().count()));

    ae::Prefs::OpenForRun(options.headless, options.dataDir);
    int rc = Run(options);
    ae::Prefs::Set(nullptr);  // closes the store
    return rc;
}
