// render_bench [--frames N] [--warmup N] [--shot FILE.png]: the fight-like frame of fight_scene.h
// drawn at 1280x720 by the SDL renderer. Times N frames of World::Step + Render + present and
// prints the mean, median and 95th percentile against the 4 ms budget, then what a frame sends
// (geometry calls, vertices, screens of fill) and saves a screenshot.
// Needs a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/tools/render_bench/render_bench
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <string>
#include <vector>

#include "engine/render/sdl_renderer.h"
#include "fight_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct Stats {
    double mean = 0, median = 0, p95 = 0, max = 0;
};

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
    std::fprintf(stderr, "usage: render_bench [--frames N] [--warmup N] [--shot FILE.png]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600, warmup = 180;
    std::string shot = "render_bench.png";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        if (a == "--frames")
            frames = std::atoi(argv[++i]);
        else if (a == "--warmup")
            warmup = std::atoi(argv[++i]);
        else if (a == "--shot")
            shot = argv[++i];
        else
            return Usage();
    }
    if (frames < 1 || warmup < 0) return Usage();

    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "render_bench: no display (run it under xvfb-run)\n");
        return 1;
    }
    SDL_RendererInfo info{};
    const char* backend = "?";
    if (SDL_Renderer* sr = SDL_GetRenderer(renderer->window()); sr && SDL_GetRendererInfo(sr, &info) == 0)
        backend = info.name;

    fightscene::FightScene scene;
    for (int i = 0; i < warmup; ++i) {
        scene.Step();
        scene.Render(*renderer);
    }

    std::vector<double> total, step, render;
    total.reserve(static_cast<std::size_t>(frames));
    step.reserve(static_cast<std::size_t>(frames));
    render.reserve(static_cast<std::size_t>(frames));
    long particles = 0, hits0 = scene.hits;
    double cpu0 = CpuMs();
    auto run0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        scene.Step();
        auto t1 = Clock::now();
        scene.Render(*renderer);  // ends with the present
        auto t2 = Clock::now();
        SDL_PumpEvents();
        step.push_back(Ms(t1 - t0));
        render.push_back(Ms(t2 - t1));
        total.push_back(Ms(t2 - t0));
        particles += scene.particles();
    }
    double wall = Ms(Clock::now() - run0), cpu = CpuMs() - cpu0;

    // What the frames send, counted after the timed run (counting costs time of its own).
    constexpr int kCounted = 60;
    ae::SdlRenderer::FrameStats sum;
    renderer->CountFrames(true);
    for (int i = 0; i < kCounted; ++i) {
        scene.Step();
        if (i == kCounted - 1 && !shot.empty()) renderer->CaptureNextFrame();
        scene.Render(*renderer);
        SDL_PumpEvents();
        const auto& f = renderer->lastFrame();
        sum.geometryCalls += f.geometryCalls;
        sum.vertices += f.vertices;
        sum.pieces += f.pieces;
        sum.copies += f.copies;
        sum.opaqueFill += f.opaqueFill;
        sum.blendedFill += f.blendedFill;
    }
    renderer->CountFrames(false);

    Stats t = Summarise(total), s = Summarise(step), r = Summarise(render);
    std::printf("renderer: %s, %d frames after %d warm-up frames\n", backend, frames, warmup);
    std::printf("scene: %.0f particles, %d skill objects, %d tweens, %.2f hits a frame\n",
                static_cast<double>(particles) / frames, scene.shotsBeforeStep, scene.tweensBeforeStep,
                static_cast<double>(scene.hits - hits0) / frames);
    std::printf("            mean    median  p95     max  (ms)\n");
    std::printf("step      %7.3f %7.3f %7.3f %7.3f\n", s.mean, s.median, s.p95, s.max);
    std::printf("render    %7.3f %7.3f %7.3f %7.3f\n", r.mean, r.median, r.p95, r.max);
    std::printf("frame     %7.3f %7.3f %7.3f %7.3f\n", t.mean, t.median, t.p95, t.max);
    std::printf("frame: mean %.3f ms = %.1f%% of a 60 fps frame; budget 4 ms: %s\n", t.mean, 100.0 * t.mean / (1000.0 / 60.0),
                t.mean < 4.0 ? "met" : "MISSED");
    std::printf("process CPU time per frame: %.3f ms (%.2f cores busy on average)\n", cpu / frames, cpu / wall);
    std::printf("per frame: %.0f pieces in %.0f geometry calls, %.0f vertices, %.0f text copies; fill %.2f screens "
                "(%.2f opaque, %.2f blended)\n",
                static_cast<double>(sum.pieces) / kCounted, static_cast<double>(sum.geometryCalls) / kCounted,
                static_cast<double>(sum.vertices) / kCounted, static_cast<double>(sum.copies) / kCounted,
                sum.fill() / kCounted, sum.opaqueFill / kCounted, sum.blendedFill / kCounted);

    if (!shot.empty() && !renderer->SaveScreenshot(shot)) return 1;
    if (!shot.empty()) std::printf("screenshot: %s\n", shot.c_str());
    return 0;
}
