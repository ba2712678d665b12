// The cost of one engine frame with many components and routines.
#include <benchmark/benchmark.h>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

// Moves itself a little every frame.
struct Mover : ae::Behaviour {
    float speed = 1;
    void Update() override { transform()->Translate({speed * ae::Time::deltaTime(), 0}); }
    void FixedUpdate() override { speed = -speed; }
};

// Runs a routine that waits a short time in a loop.
struct Ticker : ae::Behaviour {
    int ticks = 0;
    float wait = 0.05f;
    ae::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await ae::Wait(wait);
        }
    }
    void Start() override { StartCoroutine(Loop()); }
};

void BM_Frame(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    ae::World world;
    for (int i = 0; i < components; ++i) ae::GameObject::Create("mover")->AddComponent<Mover>();
    for (int i = 0; i < routines; ++i) {
        auto* t = ae::GameObject::Create("ticker")->AddComponent<Ticker>();
        t->wait = 0.01f * static_cast<float>(1 + i % 5);  // some resume every frame, some later
    }
    world.Step(1.f / 60);  // Start: every routine is running from here on
    for (auto _ : state) world.Step(1.f / 60);
    state.counters["routines"] = static_cast<double>(world.RunningRoutines());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame)->Args({1000, 1000})->Args({1000, 0})->Args({0, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
