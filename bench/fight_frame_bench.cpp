// A whole fight-like frame, headless: two rigs animating (one with an after-image), 20 pooled
// skill objects flying with triggers, about 300 particles, 4 tweens and the following, shaking
// camera; one World::Step(1/60) and a render to the null renderer per iteration.
//
// "frame%" is the cost as a share of a 60 fps frame (16.67 ms); the budget is 2% (0.33 ms).
// Run it pinned to one core: taskset -c 2 ./build/bench_fight_frame_bench
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/render/null_renderer.h"
#include "tools/render_bench/fight_scene.h"

namespace {

using fightscene::FightScene;

constexpr double kFrameSeconds = 1.0 / 60.0;

// Wall time of the timed loop per iteration, as a percentage of a 60 fps frame.
class FrameShare {
public:
    FrameShare() : t0_(std::chrono::steady_clock::now()) {}
    double Percent(const benchmark::State& s) const {
        std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0_;
        return 100.0 * d.count() / static_cast<double>(s.iterations()) / kFrameSeconds;
    }

private:
    std::chrono::steady_clock::time_point t0_;
};

void BM_FightFrame(benchmark::State& state) {
    FightScene scene;
    ae::NullRenderer r;
    for (int i = 0; i < 180; ++i) {  // let the effects and shots reach their steady state
        scene.Step();
        scene.Render(r);
    }
    std::uint64_t draws0 = r.drawCalls();
    long hits0 = scene.hits, particles = 0;
    FrameShare share;
    for (auto _ : state) {
        scene.Step();
        scene.Render(r);
        particles += scene.particles();
    }
    state.counters["frame%"] = share.Percent(state);
    double n = static_cast<double>(state.iterations());
    state.counters["particles"] = static_cast<double>(particles) / n;
    state.counters["draws"] = static_cast<double>(r.drawCalls() - draws0) / n;
    state.counters["hits/frame"] = static_cast<double>(scene.hits - hits0) / n;
    state.counters["shots"] = scene.shotsBeforeStep;
    state.counters["tweens"] = scene.tweensBeforeStep;
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

// The same frame without drawing: what the simulation alone costs.
void BM_FightFrameStepOnly(benchmark::State& state) {
    FightScene scene;
    for (int i = 0; i < 180; ++i) scene.Step();
    FrameShare share;
    for (auto _ : state) scene.Step();
    state.counters["frame%"] = share.Percent(state);
}
BENCHMARK(BM_FightFrameStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
