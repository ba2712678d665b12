/*
 * Checks the particle systems by stepping a world at a fixed 60 frames a second and reading back
 * their counts, positions and drawing calls. A system added to an object plays at once unless its
 * settings say otherwise, but its burst leaves only on the next step, so the tests step before
 * they look. Seeding Random first makes the particles repeatable. Drawing is checked through a
 * renderer that records shapes instead of painting them, and the last test covers the caps that
 * systems share through ParticleWorld.
 */
#include "engine/fx/particles.h"
#include "engine/fx/tweens.h"

#include "engine/core/random.h"
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ae;

namespace {

constexpr float kDt = 1.f / 60;

// Records what a frame draws.
class RecordingRenderer : public Renderer {
public:
    // For rectangles and circles, at is the centre and size the width or radius. A line keeps its
    // end point and a polygon its first point, both with size 0. An outlined rectangle is recorded
    // as R, apart from the filled r.
    struct Shape {
        char kind;  // c circle, o ring, r rect, p polygon, l line
        Vec2 at;
        float size;
        Color color;
    };
    std::vector<Shape> shapes;

    bool headless() const override { return true; }
    // Each frame starts an empty recording, so a test calls this before every Draw whose shapes it
    // counts.
    void BeginFrame(Color) override { shapes.clear(); }
    void EndFrame() override {}
    void FillRect(const Rect& r, Color c) override { shapes.push_back({'r', r.Center(), r.w, c}); }
    void DrawRect(const Rect& r, Color c, float) override { shapes.push_back({'R', r.Center(), r.w, c}); }
    void FillCircle(Vec2 p, float radius, Color c) override { shapes.push_back({'c', p, radius, c}); }
    void DrawCircle(Vec2 p, float radius, Color c, float) override { shapes.push_back({'o', p, radius, c}); }
    void DrawLine(Vec2, Vec2 b, Color c, float) override { shapes.push_back({'l', b, 0, c}); }
    void FillPolygon(const std::vector<Vec2>& pts, Color c) override { shapes.push_back({'p', pts[0], 0, c}); }
    // Triangles, text and clips leave no record, so a particle drawn with them would be missing
    // from shapes.
    void FillTriangles(const std::vector<Vec2>&, const std::vector<Color>&) override {}
    void DrawText(const std::string&, Vec2, float, Color, TextAlign, bool) override {}
    Vec2 MeasureText(const std::string&, float, bool) override { return {}; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    Vec2 WindowToVirtual(Vec2 p) const override { return p; }
    Vec2 WindowSize() const override { return {1280, 720}; }
};

// Settings whose outcome can be counted exactly: with no rate the burst is the only source, and
// equal lifetime limits make all particles run out together. The cap of 1000 stays clear of the
// bursts used here, unless a test lowers it.
ParticleSettings Burst(int n, float life) {
    ParticleSettings s;
    s.burst = n;
    s.rate = 0;
    s.lifetimeMin = s.lifetimeMax = life;
    s.maxParticles = 1000;
    return s;
}

// gtest builds a new fixture object for each test, so each one starts with its own empty world.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(1234); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    ParticleSystem* Make(const ParticleSettings& s, Vec2 at = {}) {
        GameObject* go = world.CreateObject("fx");
        // Placed before the component is added, because adding it starts the system.
        go->transform()->SetPosition(at);
        return go->AddComponent<ParticleSystem>(s);
    }

    World world;
};

// The positions and colours a preset produces in a fresh world with a seed.
std::vector<float> Trace(std::uint64_t seed, ParticleSettings s, int frames) {
    Random::InitState(seed);
    World w;
    GameObject* go = w.CreateObject("fx");
    auto* ps = go->AddComponent<ParticleSystem>(s);
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        w.Step(kDt);
        // Adds four numbers for each living particle in each frame, so two equal traces agree in
        // particle counts as well as in values.
        for (const Particle& p : ps->particles()) {
            out.push_back(p.pos.x);
            out.push_back(p.pos.y);
            out.push_back(p.life);
            out.push_back(p.color.r);
        }
    }
    return out;
}

}  // namespace

TEST_F(ParticleTest, ABurstEmitsItsCountOnceAndRunsOutAfterItsLifetime) {
    ParticleSystem* ps = Make(Burst(14, 0.3f));
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);  // the burst leaves on the next step
    Steps(1);
    EXPECT_EQ(ps->particleCount(), 14);
    EXPECT_FALSE(ps->isEmitting());
    Steps(17);  // 0.283 s
    EXPECT_EQ(ps->particleCount(), 14);
    // Nineteen steps after the emission make 0.317 s, past the 0.3 s lifetime. Eighteen would land
    // right on the limit, where rounding decides.
    Steps(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->emittedTotal(), 14u);
}

TEST_F(ParticleTest, RateAndLoopsEmitOnSchedule) {
    struct Case {
        int burst;
        float rate, duration;
        bool loop;
        int frames;
        std::uint64_t emitted;
    } cases[] = {
        {0, 30, 1, false, 120, 30},  // 30 a second for one second, then nothing
        {5, 30, 1, false, 120, 35},  // plus the opening burst
        {4, 0, 0.5f, true, 65, 12},  // a burst at the start and at each half-second cycle
        {0, 60, 1, true, 121, 120},  // a steady stream
    };
    // The third case runs 65 frames, or 1.08 s, and so bursts at 0, 0.5 and 1.0 s: 3 times 4 is
    // 12. The short lifetime doesn't matter, since emittedTotal also counts particles that have
    // run out.
    for (auto& c : cases) {
        ParticleSettings s = Burst(c.burst, 0.1f);
        s.rate = c.rate;
        s.duration = c.duration;
        s.loop = c.loop;
        ParticleSystem* ps = Make(s);
        Steps(c.frames);
        EXPECT_EQ(ps->emittedTotal(), c.emitted) << c.burst << " " << c.rate << " " << c.loop;
        // Removed so that the next case runs alone in the shared world.
        world.DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleTest, MaxParticlesCapsWhatLivesAtOnce) {
    ParticleSettings s = Burst(50, 1);
    s.maxParticles = 20;
    ParticleSystem* ps = Make(s);
    Steps(1);
    EXPECT_EQ(ps->particleCount(), 20);
    // The 30 particles over the cap are not counted as emitted.
    EXPECT_EQ(ps->emittedTotal(), 20u);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndTheGamesDrawsAreUntouched) {
    ParticleSettings s = ParticlePresets::Explosion();
    auto a = Trace(77, s, 20);
    auto b = Trace(77, s, 20);
    auto c = Trace(78, s, 20);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    // The game's random source gives the same draws with or without effects playing.
    Random::InitState(5);
    float plain = Random::value();
    Random::InitState(5);
    {
        World w;
        w.CreateObject("fx")->AddComponent<ParticleSystem>(ParticlePresets::AuraFlames());
        for (int i = 0; i < 30; ++i) w.Step(kDt);
    }
    // Equal only if neither creating the system nor 30 frames of flames took a draw from Random
    // after the second seeding. Effects must therefore draw from a generator of their own, or
    // turning them on would change the game.
    EXPECT_EQ(Random::value(), plain);
}

TEST_F(ParticleTest, EachPlayAndEachSystemDrawsItsOwnSequence) {
    ParticleSettings s = Burst(3, 1);
    // A wide range of speeds makes the velocity depend on the numbers drawn, so different
    // sequences show up in it.
    s.speedMin = 0;
    s.speedMax = 10;
    ParticleSystem* a = Make(s);
    ParticleSystem* b = Make(s);
    Steps(1);
    EXPECT_NE(a->particles()[0].vel, b->particles()[0].vel);
    // Copied, since Clear and Play replace the particles it came from.
    Vec2 first = a->particles()[0].vel;
    a->Clear();
    a->Play();
    Steps(1);
    EXPECT_NE(a->particles()[0].vel, first);
}

TEST_F(ParticleTest, PlayingThenPlacingEmitsAtTheNewPlace) {
    // A hit effect: spawned (which plays it), moved onto the opponent, played again.
    ParticleSettings s = Burst(6, 1);
    // Without speed a particle stays where it was emitted, so its position gives the emit point
    // exactly.
    s.speedMin = s.speedMax = 0;
    ParticleSystem* ps = Make(s, {0, 0});
    ps->SetPosition({4, 2});
    // The first play's burst is still waiting for a step, so playing again must restart it and not
    // add a second one.
    ps->Play();
    Steps(1);
    ASSERT_EQ(ps->particleCount(), 6);  // one burst, not two
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.pos, Vec2(4, 2));
}

TEST_F(ParticleTest, AnEmitterMovedByATweenEmitsWhereTheTweenPutIt) {
    ParticleSettings s = Burst(1, 1);
    s.speedMin = s.speedMax = 0;
    ParticleSystem* ps = Make(s, {0, 0});
    // The tween lasts half a frame and ends within one step. The particle lands at x = 3 only if
    // tweens move objects before the systems emit; in the other order it would appear at 0.
    world.Module<Tweens>().MoveTo(ps->transform(), {3, 0}, 1.f / 120);  // done within the frame
    Steps(1);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(ps->particles()[0].pos, Vec2(3, 0));
}

TEST_F(ParticleTest, StopLetsParticlesRunOutOrClearsThem) {
    ParticleSettings s = Burst(0, 0.5f);
    s.rate = 60;
    s.loop = true;
    ParticleSystem* ps = Make(s);
    Steps(10);
    int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    // Without an argument Stop ends only the emission: living particles play on and isPlaying
    // stays true until the last is gone.
    ps->Stop();
    auto emitted = ps->emittedTotal();
    Steps(5);
    EXPECT_EQ(ps->emittedTotal(), emitted);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    // With the 5 steps before, 35 steps or 0.583 s have passed since Stop, longer than the 0.5 s
    // lifetime of even the newest particle.
    Steps(30);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    Steps(10);
    // With true the particles go at once, without waiting for a step.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, DisablingClearsAndEnablingPlaysAgain) {
    ParticleSystem* ps = Make(Burst(5, 1));
    Steps(1);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    Steps(3);
    EXPECT_EQ(ps->emittedTotal(), 5u);
    ps->gameObject()->SetActive(true);
    Steps(1);
    // The total runs on across plays: 5 from before the object was disabled and 5 from the new
    // burst.
    EXPECT_EQ(ps->emittedTotal(), 10u);
}

TEST_F(ParticleTest, ParticlesHoldStillWhileTheGameIsPaused) {
    ParticleSystem* ps = Make(ParticlePresets::HitSparks());
    Steps(2);
    // auto makes a copy here, so the steps below can't change what is compared.
    auto before = ps->particles();
    Time::SetTimeScale(0);
    // The world still steps at scale 0, but particles get no game time, so none may move or run
    // out.
    Steps(30);
    ASSERT_EQ(ps->particleCount(), static_cast<int>(before.size()));
    EXPECT_EQ(ps->particles()[0].pos, before[0].pos);
    Time::SetTimeScale(1);
}

TEST_F(ParticleTest, GravityAndLocalSpace) {
    ParticleSettings s = Burst(1, 2);
    s.speedMin = s.speedMax = 0;
    s.gravity = {0, -10};
    s.worldSpace = false;
    ParticleSystem* ps = Make(s, {5, 0});
    Steps(1);
    Steps(30);  // 0.5 s of falling
    const Particle& p = ps->particles()[0];
    // Falling for 0.5 s gives 0.5 * 10 * 0.25 = 1.25 down. Adding up the motion in steps of 1/60 s
    // lands about 0.04 off, which the tolerance allows.
    EXPECT_NEAR(p.pos.y, -0.5f * 10 * 0.25f, 0.1f);
    EXPECT_EQ(p.pos.x, 0.f);  // kept relative to the object

    RecordingRenderer r;
    CameraView view;
    r.BeginFrame({});
    ps->Draw(r, view);
    ASSERT_EQ(r.shapes.size(), 1u);
    Vec2 expect = view.WorldToScreen(ps->transform()->position() + p.pos);
    EXPECT_NEAR(r.shapes[0].at.x, expect.x, 1e-3f);
    // No step follows before the next Draw, so the object's position must be read while drawing
    // and not stored with the particle.
    ps->transform()->SetPosition({-5, 0});  // the particle moves with its object
    r.BeginFrame({});
    ps->Draw(r, view);
    EXPECT_NEAR(r.shapes[0].at.x, view.WorldToScreen({-5, 0}).x, 1e-3f);
}

// A line emitter lays its particles anywhere along its direction, turned with the object, and
// only ahead of the emit point.
TEST_F(ParticleTest, ALineEmitterSpreadsAlongItsDirectionTurnedWithTheObject) {
    ParticleSettings s = Burst(200, 1);
    s.speedMin = s.speedMax = 0;
    s.direction = 0;
    s.emitLength = 10;
    s.emitOffset = {1, 0};
    ParticleSystem* ps = Make(s, {2, 3});
    ps->transform()->SetRotation(90);  // the line points up
    Steps(1);
    float lo = 1e9f, hi = -1e9f;
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(p.pos.x, 2, 1e-4f);
        lo = std::min(lo, p.pos.y);
        hi = std::max(hi, p.pos.y);
    }
    // The offset turns with the object: (1, 0) becomes (0, 1), so the line starts at y = 4 and
    // ends at 14 while x stays at 2.
    EXPECT_GE(lo, 3 + 1 - 1e-4f);
    EXPECT_LE(hi, 3 + 1 + 10 + 1e-4f);
    // 200 even draws over 10 units span about 9.9 on average, so 9 leaves room for chance but
    // fails if particles bunch up.
    EXPECT_GT(hi - lo, 9);  // spread over the whole line
}

TEST_F(ParticleTest, DrawsEachShapeFadingAndShrinkingOverLife) {
    struct Case {
        ParticleShape shape;
        char kind;
    } cases[] = {{ParticleShape::Circle, 'c'}, {ParticleShape::Ring, 'o'}, {ParticleShape::Square, 'r'},
                 {ParticleShape::Spark, 'l'}};
    for (auto& c : cases) {
        ParticleSettings s = Burst(4, 1);
        s.shape = c.shape;
        s.sizeMin = s.sizeMax = 1;
        s.sizeEnd = 0.5f;
        s.colorA = s.colorB = Color(1, 0, 0, 1);
        s.colorEnd = Color(1, 0, 0, 0);
        ParticleSystem* ps = Make(s);
        Steps(1);
        RecordingRenderer r;
        CameraView view;
        r.BeginFrame({});
        ps->Draw(r, view);
        ASSERT_EQ(r.shapes.size(), 4u);
        EXPECT_EQ(r.shapes[0].kind, c.kind);
        EXPECT_NEAR(r.shapes[0].color.a, 1.f, 0.05f);
        // Half of the 1 s life: alpha is halfway from 1 to 0, and the size factor is halfway from
        // 1 to 0.5, which is 0.75.
        Steps(30);
        r.BeginFrame({});
        ps->Draw(r, view);
        ASSERT_EQ(r.shapes.size(), 4u);
        EXPECT_NEAR(r.shapes[0].color.a, 0.5f, 0.05f);
        // Size is a diameter, so the radius is 0.5 * 0.75 = 0.375 units before scaling to pixels.
        // The other shapes are left out because the recorder keeps a width for squares and 0 for
        // lines.
        if (c.kind == 'c' || c.kind == 'o') {  // radius in pixels: 1 unit shrunk to 0.75 at half life
            EXPECT_NEAR(r.shapes[0].size, 0.5f * 0.75f * view.PixelsPerUnit(), 1.f);
        }
        world.DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleTest, PresetsEmit) {
    const ParticleSettings presets[] = {ParticlePresets::HitSparks(), ParticlePresets::AuraFlames(),
                                        ParticlePresets::ChargeGlow(), ParticlePresets::Dust(),
                                        ParticlePresets::Explosion()};
    for (const auto& s : presets) {
        ParticleSystem* ps = Make(s);
        // A sixth of a second in, each preset must have living particles, whether it bursts or
        // streams.
        Steps(10);
        EXPECT_GT(ps->particleCount(), 0);
        EXPECT_LE(ps->particleCount(), s.maxParticles);
    }
}

TEST_F(ParticleTest, ACopyOfATemplateKeepsItsSettingsAndDrawsItsOwnSequence) {
    ParticleSettings s = ParticlePresets::HitSparks();
    // Keeps both systems silent until they are played by hand, so that they emit in the same step
    // and their first particles can be compared.
    s.playOnEnable = false;
    ParticleSystem* tpl = Make(s);
    tpl->sortingOrder = 7;
    GameObject* copy = world.Instantiate(tpl->gameObject(), Vec2{2, 0}, 0);
    auto* ps = copy->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->settings.burst, s.burst);
    EXPECT_EQ(ps->sortingOrder, 7);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    tpl->Play();
    Steps(1);
    ASSERT_EQ(ps->particleCount(), s.burst);
    // Velocity is compared because the positions differ anyway, the copy being placed at (2, 0).
    EXPECT_NE(ps->particles()[0].vel, tpl->particles()[0].vel);
}

// Settings that ask for absurd numbers get at most the caps, per system and for the world.
TEST_F(ParticleTest, CountsAreCappedPerSystemAndPerWorld) {
    // The 10 s lifetime outlasts the 8 steps of this test, so counts can fall only through Stop.
    ParticleSettings greedy = Burst(1'000'000'000, 10);
    greedy.maxParticles = 1'000'000'000;
    greedy.rate = 1e30f;  // would overflow the count of a step
    greedy.loop = true;
    ParticleSystem* one = Make(greedy);
    Steps(3);
    EXPECT_EQ(one->particleCount(), ParticleSystem::kMaxParticles);

    std::vector<ParticleSystem*> many;
    // Together with the first, 21 systems each ask for more than their own cap, enough to fill the
    // world's cap as well.
    for (int i = 0; i < 20; ++i) many.push_back(Make(greedy));
    Steps(3);
    auto& pw = world.Module<ParticleWorld>();
    EXPECT_EQ(pw.particleCount(), ParticleWorld::kMaxParticles);
    for (auto* p : many) EXPECT_LE(p->particleCount(), ParticleSystem::kMaxParticles);

    // Room comes back as particles run out or systems stop.
    for (auto* p : many) p->Stop(true);
    Steps(1);
    EXPECT_EQ(pw.particleCount(), ParticleSystem::kMaxParticles);  // only the first is left
    // The first system sits at its own cap and can't take the freed room, so the newcomer gets its
    // whole burst of 50.
    ParticleSystem* late = Make(Burst(50, 1));
    Steps(1);
    EXPECT_EQ(late->particleCount(), 50);
}
