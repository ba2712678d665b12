// Two fighter rigs animating and drawing, as in a fight frame, against a renderer that draws
// nothing.
#include <benchmark/benchmark.h>

#include "engine/anim/after_image.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/world.h"

using namespace ae;

namespace {
class NullRenderer : public Renderer {
public:
    std::size_t points = 0;
    bool headless() const override { return true; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    void FillRect(const Rect&, Color) override {}
    void DrawRect(const Rect&, Color, float) override {}
    void FillCircle(Vec2, float, Color) override {}
    void DrawCircle(Vec2, float, Color, float) override {}
    void DrawLine(Vec2, Vec2, Color, float) override {}
    void FillPolygon(const std::vector<Vec2>& p, Color) override { points += p.size(); }
    void FillTriangles(const std::vector<Vec2>&, const std::vector<Color>&) override {}
    void DrawText(const std::string&, Vec2, float, Color, TextAlign, bool) override {}
    Vec2 MeasureText(const std::string&, float, bool) override { return {}; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    Vec2 WindowToVirtual(Vec2 p) const override { return p; }
    Vec2 WindowSize() const override { return {1280, 720}; }
};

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
    benchmark::DoNotOptimize(r.points);
    state.counters["points/frame"] = static_cast<double>(r.points) / static_cast<double>(frame);
}
}  // namespace

static void BM_TwoRigsAnimateAndDraw(benchmark::State& s) { Frame(s, false); }
static void BM_TwoRigsWithAfterImages(benchmark::State& s) { Frame(s, true); }
BENCHMARK(BM_TwoRigsAnimateAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoRigsWithAfterImages)->Unit(benchmark::kMicrosecond);
