#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera_rig.h"
#include "engine/camera/camera_shake.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace ae;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Writes down what is drawn, in order.
class RecordingRenderer : public Renderer {
public:
    std::vector<std::string> calls;
    Color cleared;
    bool headless() const override { return true; }
    void BeginFrame(Color c) override {
        calls.push_back("begin");
        cleared = c;
    }
    void EndFrame() override { calls.push_back("end"); }
    void FillRect(const Rect& r, Color) override { calls.push_back("fill " + std::to_string(int(r.w))); }
    void DrawRect(const Rect&, Color, float) override {}
    void FillCircle(Vec2 c, float, Color) override { calls.push_back("circle " + std::to_string(int(c.x))); }
    void DrawCircle(Vec2, float, Color, float) override {}
    void DrawLine(Vec2, Vec2, Color, float) override {}
    void FillPolygon(const std::vector<Vec2>&, Color) override {}
    void FillTriangles(const std::vector<Vec2>&, const std::vector<Color>&) override {}
    void DrawText(const std::string&, Vec2, float, Color, TextAlign, bool) override {}
    Vec2 MeasureText(const std::string&, float, bool) override { return {}; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    Vec2 WindowToVirtual(Vec2 p) const override { return p; }
    Vec2 WindowSize() const override { return {1280, 720}; }
};

// A dot that reports where each camera puts it.
class Dot : public Drawable {
public:
    void Draw(Renderer& r, const CameraView& v) override { r.FillCircle(v.WorldToScreen(transform()->position()), 1, {}); }
};

class CameraTest : public ::testing::Test {
protected:
    Camera* MakeCamera(const std::string& name, float size, float depth) {
        auto* go = GameObject::Create(name);
        auto* c = go->AddComponent<Camera>();
        c->orthographicSize = size;
        c->depth = depth;
        return c;
    }
    GameObject* Target(Vec2 p) {
        auto* go = GameObject::Create("target");
        go->transform()->SetPosition(p);
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    World world;
};

TEST_F(CameraTest, ViewMapsWorldAndScreenBothWays) {
    Camera* cam = MakeCamera("main", 10, 0);
    cam->transform()->SetPosition({4, 2});
    CameraView v = cam->View();
    EXPECT_FLOAT_EQ(v.PixelsPerUnit(), 36.f);  // 720 px over 20 units
    EXPECT_EQ(cam->WorldToScreen({4, 2}), (Vec2{640, 360}));
    EXPECT_EQ(cam->WorldToScreen({5, 3}), (Vec2{676, 324}));  // y grows upward in the world
    Vec2 back = cam->ScreenToWorld({100, 700});
    EXPECT_NEAR(cam->WorldToScreen(back).x, 100, 1e-3f);
    EXPECT_NEAR(cam->WorldToScreen(back).y, 700, 1e-3f);
    EXPECT_NEAR(cam->aspect(), 16.f / 9.f, 1e-5f);
}

TEST_F(CameraTest, DepthOrdersPassesAndOnlyTheWorldCameraClears) {
    Camera* main = MakeCamera("main", 5, 0);
    Camera* controls = MakeCamera("controls", 5, 10);
    controls->clearFlags = CameraClearFlags::DepthOnly;
    controls->cullingMask = Layers::Bit(Layers::kUI);
    controls->transform()->SetPosition({100, 0});
    main->cullingMask = Layers::kAllMask & ~Layers::Bit(Layers::kUI);
    auto* arena = Target({0, 0});
    arena->AddComponent<Dot>();
    auto* button = Target({100 + 1, 0});
    button->layer = Layers::kUI;
    button->AddComponent<Dot>();

    RecordingRenderer r;
    main->backgroundColor = Color::RGB(10, 20, 30);
    world.Module<RenderRegistry>().Render(r, Camera::ClearColor());
    // The world camera's clear starts the frame; it draws the arena dot, the controls the button
    // on top.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"begin", "circle 640", "circle 712", "end"}));
    EXPECT_EQ(r.cleared, main->backgroundColor);
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_EQ(Camera::ForLayer(Layers::kUI), controls);
    EXPECT_EQ(Camera::ForLayer(Layers::kDefault), main);

    // A close-up camera brought over the main one hides it: the frame starts from its clear.
    Camera* closeUp = MakeCamera("closeUp", 10, 5);
    closeUp->cullingMask = main->cullingMask;
    closeUp->backgroundColor = Color::RGB(40, 50, 60);
    r.calls.clear();
    world.Module<RenderRegistry>().Render(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"begin", "circle 640", "circle 712", "end"}));
    EXPECT_EQ(r.cleared, closeUp->backgroundColor);

    // One that lets the main camera show through (a see-through clear, or a part of the screen)
    // clears over it instead.
    struct SeeThrough {
        const char* name;
        Color background;
        Rect viewport;
    } cases[] = {
        {"see-through clear", Color::RGB(40, 50, 60, 128), {0, 0, 1280, 720}},
        {"part of the screen", Color::RGB(40, 50, 60), {0, 0, 640, 720}},
    };
    for (const auto& c : cases) {
        closeUp->backgroundColor = c.background;
        closeUp->viewport = c.viewport;
        r.calls.clear();
        world.Module<RenderRegistry>().Render(r);
        std::string fill = "fill " + std::to_string(int(c.viewport.w));
        std::string closeUpDot = "circle " + std::to_string(int(c.viewport.w / 2));
        EXPECT_EQ(r.calls, (std::vector<std::string>{"begin", "circle 640", fill, closeUpDot, "circle 712", "end"}))
            << c.name;
        EXPECT_EQ(r.cleared, main->backgroundColor) << c.name;
    }
}

TEST_F(CameraTest, RigFollowsTargetsByInfluence) {
    Camera* cam = MakeCamera("main", 5, 0);
    auto* rig = cam->gameObject()->AddComponent<CameraRig>();
    auto* a = Target({-4, 0});
    auto* b = Target({8, 6});
    rig->AddCameraTarget(a->transform());
    rig->AddCameraTarget(b->transform(), 1, 0);  // counts only horizontally
    Frames(1);
    EXPECT_EQ(cam->transform()->position(), (Vec2{2, 0}));
    b->transform()->SetPosition({12, 6});
    Frames(1);
    EXPECT_EQ(cam->transform()->position(), (Vec2{4, 0}));

    // A destroyed target (a replaced fighter) drops out without harm.
    DestroyImmediate(a);
    Frames(1);
    EXPECT_EQ(rig->targets().size(), 1u);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 12);
    EXPECT_FLOAT_EQ(cam->transform()->position().y, 0);  // no vertical weight left: y stays

    rig->RemoveCameraTarget(b->transform());
    b->transform()->SetPosition({50, 50});
    Frames(1);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 12);
    EXPECT_FALSE(rig->HasCameraTarget(b->transform()));
}

TEST_F(CameraTest, TargetChangeWithDurationGlides) {
    Camera* cam = MakeCamera("main", 5, 0);
    auto* rig = cam->gameObject()->AddComponent<CameraRig>();
    auto* a = Target({0, 0});
    auto* b = Target({10, 0});
    rig->AddCameraTarget(a->transform());
    Frames(1);
    rig->RemoveCameraTarget(a->transform(), 1.f);
    rig->AddCameraTarget(b->transform(), 1, 1, 1.f);
    EXPECT_TRUE(rig->transitioning());
    Frames(30);
    EXPECT_NEAR(cam->transform()->position().x, 5, 0.2f);  // half way, eased
    Frames(31);
    EXPECT_FALSE(rig->transitioning());
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 10);
}

TEST_F(CameraTest, BoundsKeepTheViewInside) {
    Camera* cam = MakeCamera("main", 5, 0);  // a view of 17.78 x 10 units
    auto* rig = cam->gameObject()->AddComponent<CameraRig>();
    auto* t = Target({0, 0});
    rig->AddCameraTarget(t->transform());
    rig->bounds = {true, true, true, true, true, -20, 20, 8, -8};
    struct Case {
        Vec2 target;
        Vec2 expect;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{-30, 0}, {-20 + 5 * 16.f / 9.f, 0}},
        {{30, 20}, {20 - 5 * 16.f / 9.f, 3}},
        {{0, -20}, {0, -3}},
    };
    for (auto& c : cases) {
        t->transform()->SetPosition(c.target);
        Frames(1);
        EXPECT_NEAR(cam->transform()->position().x, c.expect.x, 1e-4f);
        EXPECT_NEAR(cam->transform()->position().y, c.expect.y, 1e-4f);
    }
    rig->bounds.useTop = false;  // one side off
    t->transform()->SetPosition({0, 20});
    Frames(1);
    EXPECT_FLOAT_EQ(cam->transform()->position().y, 20);
    rig->bounds = {true, true, true, true, true, -2, 2, 1, -1};  // narrower than the view: centred
    Frames(1);
    EXPECT_EQ(cam->transform()->position(), Vec2{});
    rig->bounds.enabled = false;
    Frames(1);
    EXPECT_EQ(cam->transform()->position(), (Vec2{0, 20}));
}

// Zoom to fit: the view widens at once to keep far-apart targets with their margins, settles back
// to its least size once they close in, and never shows more than its bounds.
TEST_F(CameraTest, ZoomKeepsEveryTargetInView) {
    Camera* cam = MakeCamera("main", 5, 0);  // 16:9
    auto* rig = cam->gameObject()->AddComponent<CameraRig>();
    auto* a = Target({-2, 0});
    auto* b = Target({2, 0});
    rig->AddCameraTarget(a->transform());
    rig->AddCameraTarget(b->transform());
    rig->zoom = {true, 5, 100, {1, 2}, 0.5f};
    const float aspect = 16.f / 9.f;
    struct Case {
        Vec2 a, b;
        float size;
    } cases[] = {
        // each needs more than the one before, so the view grows to it at once
        {{-2, 0}, {2, 0}, 5},                     // close: the least size
        {{-20, 0}, {20, 0}, (20 + 1) / aspect},   // apart: the width decides
        {{0, -10}, {0, 10}, 10 + 2},              // one above the other: the height decides
        {{-40, 0}, {10, 0}, (25 + 1) / aspect},   // around their middle, not the origin
    };
    for (const Case& c : cases) {
        a->transform()->SetPosition(c.a);
        b->transform()->SetPosition(c.b);
        Frames(1);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3f);
    }

    // Back together: the view eases in over the settle time.
    a->transform()->SetPosition({-1, 0});
    b->transform()->SetPosition({1, 0});
    Frames(6);
    EXPECT_GT(cam->orthographicSize, 6.f);
    Frames(60);
    EXPECT_NEAR(cam->orthographicSize, 5.f, 0.05f);

    // Bounds 60 x 30: at most the size that shows them all, the view then centred on them.
    rig->bounds = {true, true, true, true, true, -30, 30, 15, -15};
    a->transform()->SetPosition({-100, 0});
    b->transform()->SetPosition({100, 40});
    Frames(1);
    EXPECT_NEAR(cam->orthographicSize, 30 / aspect, 1e-3f);  // the width decides (16.9 > 15)
    EXPECT_EQ(cam->transform()->position(), Vec2{});

    // Off: the size is left alone.
    rig->zoom.enabled = false;
    cam->orthographicSize = 5;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
}

// Asked to, a widened view on the bottom bound opens downward: the anchor line keeps its height
// on screen; otherwise the bottom bound holds and that line sinks toward the screen's bottom.
TEST_F(CameraTest, ZoomCanOpenTheBottomBound) {
    const float aspect = 16.f / 9.f;
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "held");
        Camera* cam = MakeCamera(open ? "open" : "held", 8, 0);
        auto* rig = cam->gameObject()->AddComponent<CameraRig>();
        auto* a = Target({-5, 2});
        auto* b = Target({5, 2});
        rig->AddCameraTarget(a->transform());
        rig->AddCameraTarget(b->transform());
        rig->bounds = {true, true, true, true, true, -60, 60, 40, -4};
        rig->zoom = {true, 8, 100, {2, 2}, 0.5f, open, 1};
        // Share of the screen's height above the line y = 1.
        auto line = [&] { return (cam->center().y - 1 + cam->orthographicSize) / (2 * cam->orthographicSize); };
        Frames(1);
        ASSERT_FLOAT_EQ(cam->orthographicSize, 8);
        EXPECT_FLOAT_EQ(cam->center().y, 4);  // on the bottom bound
        const float close = line();
        a->transform()->SetPosition({-30, 2});
        b->transform()->SetPosition({30, 2});
        Frames(1);
        ASSERT_NEAR(cam->orthographicSize, 32 / aspect, 1e-3f);
        EXPECT_NEAR(rig->BottomBound(), open ? 1 - 5 * cam->orthographicSize / 8 : -4, 1e-3f);
        EXPECT_NEAR(cam->center().y - cam->orthographicSize, rig->BottomBound(), 1e-3f);
        if (open)
            EXPECT_NEAR(line(), close, 1e-4f);
        else
            EXPECT_GT(line(), close + 0.05f);
    }
}

// Clear shares: the targets, with their reach above and below, are kept out of the view's top 20%
// and bottom 30%: the view widens and moves for them; where it cannot widen enough, the top and
// the bottom fall short alike.
TEST_F(CameraTest, ZoomKeepsTargetsOutOfTheClearShares) {
    Camera* cam = MakeCamera("main", 5, 0);
    auto* rig = cam->gameObject()->AddComponent<CameraRig>();
    auto* a = Target({0, 0});
    auto* b = Target({0, 0});
    rig->AddCameraTarget(a->transform());
    rig->AddCameraTarget(b->transform());
    rig->zoom = {true, 5, 100, {1, 1}, 0.5f};
    rig->zoom.clearTop = 0.2f;
    rig->zoom.clearBottom = 0.3f;
    rig->zoom.above = 1;
    rig->zoom.below = 1;
    auto share = [&](float y) { return (cam->center().y + cam->orthographicSize - y) / (2 * cam->orthographicSize); };
    struct Case {
        float low, high;  // the two targets' heights
        float size;
    } cases[] = {
        {0, 2, 5},    // close: the least size, already clear (0 .. 3 spans 3 of the 5 the band holds)
        {0, 8, 10},   // -1 .. 9 needs a band of 10: the view's half
        {-6, 14, 22}, // -7 .. 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        a->transform()->SetPosition({0, c.low});
        b->transform()->SetPosition({0, c.high});
        Frames(1);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3f);
        EXPECT_GE(share(c.high + 1), 0.2f - 1e-4f);
        EXPECT_LE(share(c.low - 1), 0.7f + 1e-4f);
    }
    // At most size 10: too small for -7 .. 15, so both fall short by the same share.
    rig->zoom.maxSize = 10;
    Frames(120);  // eased in
    ASSERT_NEAR(cam->orthographicSize, 10, 1e-3f);
    EXPECT_NEAR(0.2f - share(15), share(-7) - 0.7f, 1e-4f);
}

TEST_F(CameraTest, ShakePresetsOffsetTheViewThenSettle) {
    Camera* cam = MakeCamera("main", 5, 0);
    auto* shake = cam->gameObject()->AddComponent<CameraShake>();
    for (const char* n : {"AttackHit", "SkillHit", "Transform", "Skill3Buff", "OrbLaunch"})
        EXPECT_EQ(shake->presets.count(n), 1u) << n;

    EXPECT_TRUE(shake->Shake("AttackHit"));
    float largest = 0;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        largest = std::max(largest, cam->shakeOffset.Length());
        EXPECT_LE(std::fabs(cam->shakeOffset.x), shake->presets["AttackHit"].strength.x);
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_EQ(cam->transform()->position(), Vec2{});  // only the view moves
    EXPECT_EQ(cam->View().center, cam->shakeOffset);
    Frames(12);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(cam->shakeOffset, Vec2{});
}

TEST_F(CameraTest, UnknownShakePresetIsLoggedAndScenePresetsPlay) {
    Camera* cam = MakeCamera("main", 5, 0);
    auto* shake = cam->gameObject()->AddComponent<CameraShake>();
    auto warns = Log::Count(LogLevel::Warn);
    EXPECT_FALSE(shake->Shake("NoSuchShake"));
    EXPECT_GT(Log::Count(LogLevel::Warn), warns);
    Frames(1);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(cam->shakeOffset, Vec2{});

    shake->presets["Quake"] = {{2, 0}, 0.5f, 10};
    EXPECT_TRUE(shake->Shake("Quake"));
    Frames(3);
    EXPECT_NE(cam->shakeOffset.x, 0);
    EXPECT_EQ(cam->shakeOffset.y, 0);
}

TEST_F(CameraTest, ShakeIsTheSameInEveryRunAndWorksWithARig) {
    auto run = [] {
        World w;
        auto* go = GameObject::Create("main");
        go->AddComponent<Camera>();
        auto* rig = go->AddComponent<CameraRig>();
        auto* t = GameObject::Create("t");
        t->transform()->SetPosition({3, 1});
        rig->AddCameraTarget(t->transform());
        auto* shake = go->AddComponent<CameraShake>();
        shake->Shake("SkillHit");
        std::vector<Vec2> views;
        for (int i = 0; i < 10; ++i) {
            w.Step(kFrame);
            views.push_back(go->GetComponent<Camera>()->View().center);
        }
        EXPECT_EQ(go->transform()->position(), (Vec2{3, 1}));
        return views;
    };
    auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_NE(first[0], (Vec2{3, 1}));
}

}  // namespace
