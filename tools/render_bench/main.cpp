// render_bench [--scene fight|floor] [--frames N] [--warmup N] [--counted N] [--shot FILE.png]:
// the fight-like frame of fight_scene.h drawn at 1280x720 by the SDL renderer. Times N frames of
// World::Step + Render + present and prints the mean, median and 95th percentile against the 4 ms
// budget, then what a frame sends over --counted more frames (geometry calls, triangles, screens
// of fill) and saves a screenshot (--shot '' for none). --scene floor only clears and presents:
// the least a frame in a window costs.
// Needs a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/tools/render_bench/render_bench
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/render/sdl_renderer.h"
#include "fight_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

// Converts to fractional milliseconds, so a span of 4,250 microseconds gives 4.25 instead of being
// cut to 4.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Reads the CPU time used by all threads of the process, not elapsed time. Only the difference
// between two readings is meaningful here, and it can exceed the wall time when several threads
// work at once.
double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct Stats {
    double mean = 0, median = 0, p95 = 0, max = 0;
};

// Takes its own copy because it sorts, leaving the caller's samples in frame order. With 600
// samples the median is sorted element 300, the upper of the two middle ones, and p95 is element
// 570, so 30 samples lie at or after it. An empty input returns zeros before the division and
// v.back() are reached.
Stats Summarise(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    s.max = v.back();
    return s;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: render_bench [--scene fight|floor] [--frames N] [--warmup N] [--counted N] [--shot FILE.png]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600, warmup = 180, counted = 60;
    std::string shot = "render_bench.png", sceneName = "fight";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Every option takes a value, so a last argument standing alone is refused before its name
        // is looked at. This also keeps each argv[++i] below in range.
        if (i + 1 >= argc) return Usage();
        if (a == "--frames")
            frames = std::atoi(argv[++i]);
        else if (a == "--warmup")
            warmup = std::atoi(argv[++i]);
        else if (a == "--counted")
            counted = std::atoi(argv[++i]);
        else if (a == "--shot")
            shot = argv[++i];
        else if (a == "--scene")
            sceneName = argv[++i];
        else
            return Usage();
    }
    // At least one timed frame is needed because the results are divided by frames. Text that atoi
    // cannot read gives 0, so "--frames abc" ends here too.
    if (frames < 1 || warmup < 0 || counted < 0 || (sceneName != "fight" && sceneName != "floor")) return Usage();
    const bool floor = sceneName == "floor";

    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "render_bench: no display (run it under xvfb-run)\n");
        return 1;
    }
    SDL_RendererInfo info{};
    const char* backend = "?";
    // The name stays "?" if SDL finds no renderer for the window or cannot describe it; the
    // benchmark runs either way.
    if (SDL_Renderer* sr = SDL_GetRenderer(renderer->window()); sr && SDL_GetRendererInfo(sr, &info) == 0)
        backend = info.name;

    // A null pointer stands for the floor scene, and both lambdas below test it. Being declared
    // after the renderer, the fight is destroyed before it.
    std::unique_ptr<fightscene::FightScene> fight;
    if (!floor) fight = std::make_unique<fightscene::FightScene>();
    auto stepOnce = [&] {
        if (fight) fight->Step();
    };
    auto renderOnce = [&] {
        if (fight) {
            fight->Render(*renderer);
        } else {
            renderer->BeginFrame(ae::Color::RGB(16, 18, 28));
            renderer->EndFrame();
        }
    };
    // These frames are run but not recorded, so the fight's particles build up before timing
    // starts. The default 180 frames are three seconds of game time.
    for (int i = 0; i < warmup; ++i) {
        stepOnce();
        renderOnce();
    }

    std::vector<double> total, step, render;
    // Reserved up front so that growing the vectors does not allocate inside the run measured by
    // wall and CPU time.
    total.reserve(static_cast<std::size_t>(frames));
    step.reserve(static_cast<std::size_t>(frames));
    render.reserve(static_cast<std::size_t>(frames));
    long particles = 0, hits0 = fight ? fight->hits : 0;
    double cpu0 = CpuMs();
    auto run0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        stepOnce();
        auto t1 = Clock::now();
        renderOnce();  // ends with the present
        auto t2 = Clock::now();
        // Events are pumped after t2, so their cost stays out of the step, render and frame
        // figures, though it does count in the wall and CPU totals.
        SDL_PumpEvents();
        step.push_back(Ms(t1 - t0));
        render.push_back(Ms(t2 - t1));
        total.push_back(Ms(t2 - t0));
        if (fight) particles += fight->particles();
    }
    double wall = Ms(Clock::now() - run0), cpu = CpuMs() - cpu0;

    // What the frames send, counted after the timed run (counting costs time of its own).
    const int kCounted = std::max(counted, 1);
    ae::SdlRenderer::FrameStats sum;
    renderer->CountFrames(true);
    for (int i = 0; i < counted; ++i) {
        stepOnce();
        // The capture is requested just before the last counted frame is drawn (index 59 of 60),
        // so the timed frames never carry its cost.
        if (i == counted - 1 && !shot.empty()) renderer->CaptureNextFrame();
        renderOnce();
        SDL_PumpEvents();
        // The statistics are read after each render and added up; the report divides the sums by
        // the number of counted frames.
        sum += renderer->lastFrame();
    }
    renderer->CountFrames(false);

    Stats t = Summarise(total), s = Summarise(step), r = Summarise(render);
    std::printf("renderer: %s, %d frames after %d warm-up frames\n", backend, frames, warmup);
    if (fight)
        std::printf("scene: %.0f particles, %d skill objects, %d tweens, %.2f hits a frame\n",
                    static_cast<double>(particles) / frames, fight->shotsBeforeStep, fight->tweensBeforeStep,
                    static_cast<double>(fight->hits - hits0) / frames);
    else
        std::printf("scene: clear and present only\n");
    std::printf("            mean    median  p95     max  (ms)\n");
    std::printf("step      %7.3f %7.3f %7.3f %7.3f\n", s.mean, s.median, s.p95, s.max);
    std::printf("render    %7.3f %7.3f %7.3f %7.3f\n", r.mean, r.median, r.p95, r.max);
    std::printf("frame     %7.3f %7.3f %7.3f %7.3f\n", t.mean, t.median, t.p95, t.max);
    // The verdict compares the mean alone, and strictly: a mean of exactly 4 ms is 24.0% of a
    // 16.67 ms frame and prints MISSED. Slow single frames show up only in the p95 and max
    // columns.
    std::printf("frame: mean %.3f ms = %.1f%% of a 60 fps frame; budget 4 ms: %s\n", t.mean, 100.0 * t.mean / (1000.0 / 60.0),
                t.mean < 4.0 ? "met" : "MISSED");
    // CPU time over wall time gives the cores in use: 1,200 ms of CPU in a 1,000 ms run prints
    // 1.20.
    std::printf("process CPU time per frame: %.3f ms (%.2f cores busy on average)\n", cpu / frames, cpu / wall);
    if (counted > 0)
        std::printf("per frame: %.0f pieces in %.0f geometry calls, %.0f triangles, %.0f vertices, %.0f texts; "
                    "fill %.2f screens (%.2f opaque, %.2f blended)\n",
                    static_cast<double>(sum.pieces) / kCounted, static_cast<double>(sum.geometryCalls) / kCounted,
                    static_cast<double>(sum.triangles) / kCounted, static_cast<double>(sum.vertices) / kCounted,
                    static_cast<double>(sum.texts) / kCounted, sum.fill() / kCounted, sum.opaqueFill / kCounted,
                    sum.blendedFill / kCounted);
    if (counted == 0) shot.clear();  // no frame was kept for it

    // A failed save turns the exit code to 1, but only after all the figures have been printed.
    if (!shot.empty() && !renderer->SaveScreenshot(shot)) return 1;
    if (!shot.empty()) std::printf("screenshot: %s\n", shot.c_str());
    return 0;
}
