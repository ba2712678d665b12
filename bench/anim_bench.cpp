// Two fighter rigs animating and drawing, as in a fight frame, against a renderer that draws
// nothing.
#include <benchmark/benchmark.h>

#include "engine/anim/after_image.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/world.h"
#include "engine/render/null_renderer.h"

using namespace ae;

namespace {
SkeletonAnimation* Fighter(const char* name, Vec2 pos, const char* skin, bool flip) {
    auto* go = GameObject::Create(name);
    go->transform()->localPosition = pos;
    return go->AddComponentInit<SkeletonAnimation>([&](SkeletonAnimation& s) {
        s.skeletonDataName = "skeletons/fighter";
        s.initialSkinName = skin;
        s.animationName = "idle";
        s.flipX = flip;
    });
}

// One frame: both rigs advance in the animation phase (switching actions now and then), then
// the registry draws them. With after-images on, each rig also leaves its trail.
void Frame(benchmark::State& state, bool trails) {
    World w;
    auto* a = Fighter("player", {-2, 0}, "default", false);
    auto* b = Fighter("enemy", {2, 0}, "dark", true);
    if (trails) {
        a->gameObject()->AddComponent<AfterImage>();
        b->gameObject()->AddComponent<AfterImage>();
    }
    const char* actions[] = {"attack1", "attack2", "attack3", "hit1", "moveForward", "buff", "idle"};
    NullRenderer r;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 20 == 0) {
            a->SetAnimation(0, actions[(frame / 20) % 7], true);
            b->SetAnimation(0, actions[(frame / 20 + 3) % 7], true);
        }
        ++frame;
        w.Step(1 / 60.f);
        w.Module<RenderRegistry>().Render(r);
    }
    state.counters["draws/frame"] = static_cast<double>(r.drawCalls()) / static_cast<double>(frame);
}
}  // namespace

static void BM_TwoRigsAnimateAndDraw(benchmark::State& s) { Frame(s, false); }
static void BM_TwoRigsWithAfterImages(benchmark::State& s) { Frame(s, true); }
BENCHMARK(BM_TwoRigsAnimateAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoRigsWithAfterImages)->Unit(benchmark::kMicrosecond);
