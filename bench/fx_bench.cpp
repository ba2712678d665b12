/*
 * Measures particle and tween work in two ways: BM_FxFrame times whole world steps, BM_FxDraw
 * times only the drawing of the particles. Both build an FxScene, whose constructor seeds the
 * random numbers, sets up six emitters and four movers, and runs Frame 120 times so that timing
 * starts with the effects already going. The draw case never steps the scene again, so each
 * iteration walks the same particles into a renderer that counts calls instead of drawing.
 */
#include "engine/fx/particles.h"
#include "engine/fx/tweens.h"

#include "engine/core/random.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ae;

// A renderer that only counts: the cost of walking and projecting the particles.
class CountingRenderer : public Renderer {
public:
    long shapes = 0;
    bool headless() const override { return true; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    void FillRect(const Rect&, Color) override { ++shapes; }
    void DrawRect(const Rect&, Color, float) override { ++shapes; }
    void FillCircle(Vec2, float, Color) override { ++shapes; }
    void DrawCircle(Vec2, float, Color, float) override { ++shapes; }
    void DrawLine(Vec2, Vec2, Color, float) override { ++shapes; }
    void FillPolygon(const std::vector<Vec2>&, Color) override { ++shapes; }
    void FillTriangles(const std::vector<Vec2>&, const std::vector<Color>&) override {}
    void DrawText(const std::string&, Vec2, float, Color, TextAlign, bool) override {}
    Vec2 MeasureText(const std::string&, float, bool) override { return {}; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    Vec2 WindowToVirtual(Vec2 p) const override { return p; }
    Vec2 WindowSize() const override { return {1280, 720}; }
};

// A fight's effects: two auras, a charge glow, and hit sparks, dust and explosions going off, 300
// particles alive, and four tweens moving things at all times.
struct FxScene {
    World world;
    std::vector<ParticleSystem*> systems;
    std::vector<GameObject*> movers;
    int frame = 0;

    FxScene() {
        Random::InitState(42);
        auto add = [&](ParticleSettings s, Vec2 at) {
            GameObject* go = world.CreateObject("fx");
            go->transform()->SetPosition(at);
            systems.push_back(go->AddComponent<ParticleSystem>(s));
        };
        ParticleSettings aura = ParticlePresets::AuraFlames();
        aura.rate = 170;
        aura.maxParticles = 120;
        add(aura, {-3, 0});
        add(aura, {3, 0});
        add(ParticlePresets::ChargeGlow(), {3, 0.5f});
        ParticleSettings sparks = ParticlePresets::HitSparks();
        // Looping turns a burst into a steady load: at 1/60 s a step, 0.15 s comes round every 9
        // frames, the dust below every 18 and the explosion every 36.
        sparks.loop = true;
        sparks.duration = 0.15f;
        add(sparks, {0, 1});
        ParticleSettings dust = ParticlePresets::Dust();
        dust.loop = true;
        dust.duration = 0.3f;
        add(dust, {0, -2});
        ParticleSettings boom = ParticlePresets::Explosion();
        boom.loop = true;
        boom.duration = 0.6f;
        add(boom, {1, 1});
        for (int i = 0; i < 4; ++i) movers.push_back(world.CreateObject("mover"));
        for (int i = 0; i < 120; ++i) Frame();
    }
    void Frame() {
        auto& tw = world.Module<Tweens>();
        // A mover gets a new target only once its last tween is over. The remainder becomes a
        // float before 3 is taken off, since the unsigned value would wrap below zero: on frame 0,
        // movers 0 to 3 head for x = -3, -2, -1 and 0.
        for (std::size_t i = 0; i < movers.size(); ++i)
            if (!tw.IsTweening(movers[i]))
                tw.MoveTo(movers[i]->transform(), {static_cast<float>((frame + i) % 7) - 3, 0}, 0.25f);
        world.Step(1.f / 60);
        ++frame;
    }
    int Particles() const {
        int n = 0;
        for (auto* s : systems) n += s->particleCount();
        return n;
    }
};

void BM_FxFrame(benchmark::State& state) {
    FxScene scene;
    for (auto _ : state) scene.Frame();
    // A snapshot after the last frame, not a mean over the run.
    state.counters["particles"] = scene.Particles();
}
BENCHMARK(BM_FxFrame);

void BM_FxDraw(benchmark::State& state) {
    FxScene scene;
    CountingRenderer r;
    CameraView view;
    for (auto _ : state)
        for (auto* s : scene.systems) s->Draw(r, view);
    benchmark::DoNotOptimize(r.shapes);
    state.counters["particles"] = scene.Particles();
}
BENCHMARK(BM_FxDraw);

}  // namespace
