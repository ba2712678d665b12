// The skeleton components in a world: drawing, flip, drawing order, frame updates, the UI
// graphic, the after-image, and the shipped fighter rig.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/after_image.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

using namespace ae;

namespace {

// A Renderer that keeps the polygons and labels sent to it and drops the other drawing calls, so a
// test can read back what a component drew. A shape sent as a rectangle, circle, line or triangle
// list leaves no trace here.
class Recorder : public Renderer {
public:
    struct Poly {
        std::vector<Vec2> pts;
        Color c;
    };
    // In the order the calls came, so the front of the list is what was drawn first and lies
    // furthest behind.
    std::vector<Poly> polys;
    std::vector<std::string> texts;

    bool headless() const override { return true; }
    // A recorder used for a second drawing needs this call first, or the new shapes pile up behind
    // the old ones and the counts and indices in the tests shift.
    void BeginFrame(Color) override { polys.clear(), texts.clear(); }
    void EndFrame() override {}
    void FillRect(const Rect&, Color) override {}
    void DrawRect(const Rect&, Color, float) override {}
    void FillCircle(Vec2, float, Color) override {}
    void DrawCircle(Vec2, float, Color, float) override {}
    void DrawLine(Vec2, Vec2, Color, float) override {}
    void FillPolygon(const std::vector<Vec2>& p, Color c) override { polys.push_back({p, c}); }
    void FillTriangles(const std::vector<Vec2>&, const std::vector<Color>&) override {}
    void DrawText(const std::string& t, Vec2, float, Color, TextAlign, bool) override { texts.push_back(t); }
    Vec2 MeasureText(const std::string&, float, bool) override { return {}; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    Vec2 WindowToVirtual(Vec2 p) const override { return p; }
    Vec2 WindowSize() const override { return {1280, 720}; }
};

// A root box (2 x 2, palette "main") and a circle on an arm bone one unit to the right.
std::shared_ptr<const SkeletonData> Rig() {
    // A static local, so the JSON is parsed on the first call and every test shares the same const
    // data. Changes to a pose or a palette therefore have to go through a component's own
    // skeleton.
    static auto d = [] {
        Json j = Json::parse(R"({
          "name": "t",
          "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 0}],
          "slots": [{"name": "back", "bone": "root"}, {"name": "front", "bone": "arm"}],
          "skins": {"default": {"palette": {"main": "#ff0000"}, "shapes": {
            "back": {"type": "box", "width": 2, "height": 2, "fill": "$main"},
            "front": {"type": "polygon", "points": [0, 0, 1, 0, 0, 1], "fill": "#00ff00"}}}},
          "animations": {
            "swing": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
            "hold": {"duration": 1}
          }
        })");
        return SkeletonData::FromJson(j, "component-rig");
    }();
    return d;
}

// Create takes no world, so callers build their World before calling this. The skeleton data is
// handed over directly, without a file, and the returned pointer is not the caller's to delete.
SkeletonAnimation* MakeSkeleton(const std::string& name, Vec2 pos) {
    auto* go = GameObject::Create(name);
    go->transform()->localPosition = pos;
    auto* sa = go->AddComponent<SkeletonAnimation>();
    sa->SetSkeletonData(Rig());
    return sa;
}

// The shoelace sum: half the total of the cross products of neighbouring points, the modulo
// closing the last edge. Its sign tells the winding: (0,0), (1,0), (0,1) gives (0 + 1 + 0) / 2 =
// 0.5, and the same points reversed give -0.5.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Collects the text of messages at Error level or above for as long as it lives. The sink holds
// this object's address, so the object must not be copied, and the destructor has to remove the
// sink before the lines go away.
struct ErrorCount {
    ErrorCount() {
        id = Log::AddSink([this](const LogEntry& e) {
            if (e.level >= LogLevel::Error) lines.push_back(e.text);
        });
    }
    ~ErrorCount() { Log::RemoveSink(id); }
    int id;
    std::vector<std::string> lines;
};

}  // namespace

TEST(AnimComponents, DrawsThroughTheCamera) {
    World w;
    auto* sa = MakeSkeleton("a", {2, 1});
    Recorder r;
    CameraView view;  // centre (0, 0), 72 pixels per unit
    r.BeginFrame({});
    sa->Draw(r, view);
    // One polygon for each slot, as neither shape has an outline.
    ASSERT_EQ(r.polys.size(), 2u);
    EXPECT_EQ(r.polys[0].c, Color::RGB(255, 0, 0));  // slots back to front
    // The box is 2 units wide and centred on the object, so at 72 pixels per unit its edges lie 72
    // pixels either side of the object's screen position. Taking the minimum and maximum makes the
    // check independent of the order of the corners.
    Vec2 mn = r.polys[0].pts[0], mx = mn;
    for (auto p : r.polys[0].pts) mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)}, mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    Vec2 c = view.WorldToScreen({2, 1});
    EXPECT_NEAR(mn.x, c.x - 72, 1e-3);
    EXPECT_NEAR(mx.x, c.x + 72, 1e-3);
    EXPECT_NEAR(mn.y, c.y - 72, 1e-3);
    EXPECT_NEAR(mx.y, c.y + 72, 1e-3);
    // The object's scale and rotation carry the skeleton.
    sa->transform()->localScale = {2, 2};
    r.BeginFrame({});
    // No frame is stepped between the new scale and this call, so Draw has to read the transform
    // as it is now.
    sa->Draw(r, view);
    Vec2 tip = view.WorldToScreen({2 + 2 * 2, 1});  // arm triangle's far corner: x = 1 + 1, doubled
    bool found = false;
    // Searches all the points, since the place of the far corner within the polygon is not
    // promised.
    for (auto p : r.polys[1].pts) found |= Vec2::Distance(p, tip) < 1e-2f;
    EXPECT_TRUE(found);
}

// A floor under the drawing: a pose reaching below it is drawn lifted by the difference, the
// object and its bones stay put, and a pose clear of it is drawn exactly as without one.
TEST(AnimComponents, DrawFloorLiftsOnlyAPoseThatReachesBelowIt) {
    // The expected lift is the floor minus the lowest point, or 0 if that is negative. The lowest
    // point is 0 here, so a floor of 0.25 lifts by 0.25 and one of -5 by nothing. Minus infinity
    // must also give exactly 0, with no infinite value reaching the points.
    struct Case {
        float floor;
        float lift;  // the box reaches from y 0 to 2 with the object at (2, 1)
    } cases[] = {{-std::numeric_limits<float>::infinity(), 0}, {-5, 0}, {0, 0}, {0.25f, 0.25f}, {1.5f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        World w;
        auto* sa = MakeSkeleton("a", {2, 1});
        // Has to be a copy: a reference could end up naming the same list as the second call's
        // result, and the comparison below would then prove nothing.
        const DrawList bare = sa->WorldShapes();
        sa->drawFloor = c.floor;
        const DrawList& drawn = sa->WorldShapes();
        EXPECT_FLOAT_EQ(sa->drawLift(), c.lift);
        ASSERT_EQ(drawn.points.size(), bare.points.size());
        for (std::size_t i = 0; i < bare.points.size(); ++i) {
            EXPECT_EQ(drawn.points[i].x, bare.points[i].x);
            // Without a lift the points must be bit for bit the same; with one, the addition may
            // round, so a small tolerance is allowed.
            if (c.lift == 0) {
                EXPECT_EQ(drawn.points[i].y, bare.points[i].y);
            } else {
                EXPECT_NEAR(drawn.points[i].y, bare.points[i].y + c.lift, 1e-5f);
            }
        }
        // Each item also carries a placement beside its points. It has to move by the same lift,
        // or a renderer that draws by placement would show the pose in its old position.
        for (std::size_t i = 0; i < bare.items.size(); ++i)
            EXPECT_NEAR(drawn.items[i].place.ty, bare.items[i].place.ty + c.lift, 1e-5f);
        EXPECT_EQ(sa->transform()->position(), (Vec2{2, 1}));
        // The arm sits one unit to the right of the object at (2, 1). Bone queries leave the lift
        // out, so code that asks for a position gets the true one and not the drawn one.
        EXPECT_EQ(sa->BoneWorldPosition("arm"), (Vec2{3, 1}));
    }
}

// The shipped fighter rig's crossfades into and out of the forward flight swing a foot under the
// feet; drawn over a floor at the feet they keep to the rig's usual tolerance.
TEST(AnimComponents, FighterCrossfadesIntoTheFlightStayOnTheDrawFloor) {
    constexpr float kTolerance = 0.05f;  // as the rig's own poses
    World w;
    auto data = SkeletonData::Load("skeletons/fighter");
    ASSERT_NE(data, nullptr);
    auto* sa = GameObject::Create("fighter")->AddComponent<SkeletonAnimation>();
    sa->SetSkeletonData(data);
    // The floor lies a tolerance below the feet, so dips of up to 0.05 are drawn as they are. A
    // pose reaching down to -0.12 would be lifted by 0.07 and end at -0.05.
    sa->drawFloor = -kTolerance;
    // Rebuilds the shapes on each call and finds their lowest point, leaving out text and
    // see-through items such as glows. Each item names its points as a run of count entries from
    // first in one shared list.
    auto lowestOpaque = [&] {
        const DrawList& dl = sa->WorldShapes();
        float low = 1e9f;
        for (const auto& it : dl.items) {
            if (it.text >= 0 || it.color.a < 0.99f) continue;
            for (std::uint32_t k = 0; k < it.count; ++k) low = std::min(low, dl.points[it.first + k].y);
        }
        return low;
    };
    // Holds the largest lift seen. The check at the end uses it to prove that the floor came into
    // play, since the test would otherwise pass with poses that never reach it.
    float lifted = 0;
    for (const char* skin : {"default", "build/broad", "outfit/robe/broad", "acc/cape/broad"}) {
        ASSERT_TRUE(sa->SetSkin(skin));
        for (const std::string& other : data->AnimationNames()) {
            // moveForward is the fixed end of every pair, so fading it into itself is left out.
            if (other == "moveForward" || other == "dead") continue;
            // Each pair is tried both ways: from the other animation into the flight, then from
            // the flight back out.
            for (bool into : {true, false}) {
                // One branch is a named string and the other a temporary, so the conditional makes
                // a new string. Binding it to a const reference keeps it alive to the end of the
                // loop body.
                const std::string& from = into ? other : std::string("moveForward");
                const std::string& to = into ? std::string("moveForward") : other;
                // Samples the moment the fade begins every 0.1 s through the first animation,
                // because the depth of the dip depends on the pose being left.
                for (float ft = 0; ft < data->FindAnimation(from)->duration; ft += 0.1f)
                    for (float u : {0.25f, 0.5f, 0.75f}) {
                        // Each sample starts from empty tracks and the setup pose, so nothing of
                        // the sample before is blended in. The order then matters: play the first
                        // animation up to ft, switch, and move on by part of the fade.
                        sa->state()->ClearTracks();
                        sa->SetToSetupPose();
                        sa->SetAnimation(0, from, true);
                        sa->AnimationTick(ft);
                        sa->SetAnimation(0, to, true);
                        // u is the share of the fade that has passed: 0.5 stops half way through
                        // the data's default mix time. The ends, 0 and 1, are not sampled.
                        sa->AnimationTick(u * data->defaultMix);
                        EXPECT_GE(lowestOpaque(), -kTolerance - 1e-4f) << from << " > " << to << " in " << skin;
                        lifted = std::max(lifted, sa->drawLift());
                    }
            }
        }
    }
    EXPECT_GT(lifted, 0.05f);  // some crossfade did reach under it
}

TEST(AnimComponents, FlipMirrorsAboutTheObjectAndKeepsWinding) {
    World w;
    auto* sa = MakeSkeleton("a", {1.5f, -0.5f});
    sa->SetAnimation(0, "swing", true);
    // A quarter of a second into the swing the arm has turned 22.5 degrees, so the triangle is
    // drawn at a slant and a wrong mirroring would show.
    w.Step(0.25f);
    Recorder plain, flipped;
    CameraView view;
    plain.BeginFrame({});
    sa->Draw(plain, view);
    sa->flipX = true;
    flipped.BeginFrame({});
    // Drawn without another step, so both recordings show the same pose and differ in flipX alone.
    sa->Draw(flipped, view);
    ASSERT_EQ(plain.polys.size(), flipped.polys.size());
    // Mirroring about the object's screen x turns x into 2 * axis - x: a point 10 pixels to the
    // right of the axis comes out 10 pixels to the left.
    float axis = view.WorldToScreen({1.5f, 0}).x;
    for (std::size_t i = 0; i < plain.polys.size(); ++i) {
        const auto& p = plain.polys[i].pts;
        const auto& q = flipped.polys[i].pts;
        ASSERT_EQ(p.size(), q.size());
        for (std::size_t k = 0; k < p.size(); ++k) {
            // Mirroring alone would reverse the winding, so the flipped polygon lists its points
            // backwards to keep it. With four points, point 0 of one matches point 3 of the other.
            Vec2 m = p[p.size() - 1 - k];
            EXPECT_NEAR(q[k].x, 2 * axis - m.x, 1e-3);
            EXPECT_NEAR(q[k].y, m.y, 1e-3);
        }
        // The product is positive when both areas have the same sign and neither polygon has
        // collapsed to nothing.
        EXPECT_GT(SignedArea(p) * SignedArea(q), 0) << "polygon " << i;
    }
    // The mirrored arm points left of the object.
    EXPECT_LT(sa->BoneWorldPosition("arm").x, 1.5f);
}

TEST(AnimComponents, SortingOrderSetsTheDrawingOrder) {
    World w;
    auto* a = MakeSkeleton("a", {0, 0});
    auto* b = MakeSkeleton("b", {0, 0});
    // Both objects share the same rig data, so the colour is overridden on b's own skeleton and a
    // stays red.
    b->skeleton()->SetPaletteColor("main", Color::RGB(0, 0, 255));
    // Renders the whole world into a new recorder and returns the colour of the first polygon,
    // which is the root box of the skeleton furthest behind. The bounds-checked at() makes an
    // empty drawing fail the test with an exception.
    auto firstBox = [&] {
        Recorder r;
        w.Module<RenderRegistry>().Render(r);
        return r.polys.at(0).c;
    };
    EXPECT_EQ(firstBox(), Color::RGB(255, 0, 0));  // same order: creation order
    a->sortingOrder = 0;
    b->sortingOrder = -99;  // drawn behind
    EXPECT_EQ(firstBox(), Color::RGB(0, 0, 255));
    // Orders compare as plain numbers, so -100 goes behind -99. The registry has to follow a
    // change made between two renders, with no frame stepped.
    a->sortingOrder = -100;
    EXPECT_EQ(firstBox(), Color::RGB(255, 0, 0));
}

TEST(AnimComponents, TextShapesDrawAsLabels) {
    World w;
    // The rig gives no name, palette or animations, and must load without them.
    Json j = Json::parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "title", "bone": "root"}],
      "skins": {"default": {"shapes": {"title": {"type": "text", "text": "READY", "size": 0.5, "y": 1,
                                                 "fill": "#ffcc00"}}}}})");
    auto* sa = GameObject::Create("t")->AddComponent<SkeletonAnimation>();
    sa->SetSkeletonData(SkeletonData::FromJson(j, "text-rig"));
    Recorder r;
    r.BeginFrame({});
    sa->Draw(r, CameraView{});
    EXPECT_EQ(r.texts, (std::vector<std::string>{"READY"}));
    EXPECT_TRUE(r.polys.empty());
}

TEST(AnimComponents, AdvancesInTheFrameByScaledTime) {
    World w;
    auto* sa = MakeSkeleton("a", {0, 0});
    auto e = sa->SetAnimation(0, "swing", true);
    // Three steps of 0.1 s reach 0.3 s, where the linear swing from 0 to 90 degrees stands at 27.
    for (int i = 0; i < 3; ++i) w.Step(0.1f);
    EXPECT_NEAR(e->trackTime(), 0.3f, 1e-5);
    EXPECT_NEAR(sa->skeleton()->bones[1].rotation, 27, 1e-3);  // posed in the frame

    w.time.timeScale = 0.5f;
    // At half the world's speed this step adds 0.05 s. The scale is put back afterwards, so that
    // each case below tests one cause on its own.
    w.Step(0.1f);
    EXPECT_NEAR(e->trackTime(), 0.35f, 1e-5);
    w.time.timeScale = 1;

    sa->timeScale = 0;  // paused
    w.Step(0.1f);
    EXPECT_NEAR(e->trackTime(), 0.35f, 1e-5);
    sa->timeScale = 1;

    sa->gameObject()->SetActive(false);  // inactive objects do not advance
    w.Step(0.1f);
    EXPECT_NEAR(e->trackTime(), 0.35f, 1e-5);
    sa->gameObject()->SetActive(true);
    // The time goes from 0.35 to 0.45: what passed while the object was inactive or paused is not
    // caught up.
    w.Step(0.1f);
    EXPECT_NEAR(e->trackTime(), 0.45f, 1e-5);

    sa->SetToSetupPose();
    EXPECT_FLOAT_EQ(sa->skeleton()->bones[1].rotation, 0);
}

TEST(AnimComponents, MissingDataIsLoggedOnceAndDrawsNothing) {
    World w;
    ErrorCount log;
    auto* go = GameObject::Create("broken");
    // The names are set in the callback, before the component loads its data, so the result of the
    // load can be read as soon as this call returns.
    auto* sa = go->AddComponentInit<SkeletonAnimation>([](SkeletonAnimation& s) {
        s.skeletonDataName = "skeletons/does_not_exist";
        s.animationName = "idle";
    });
    EXPECT_FALSE(sa->valid());
    for (int i = 0; i < 10; ++i) w.Step(1 / 60.f);
    // One message after ten frames: a failed load is remembered and not tried again on each frame.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("does_not_exist.json"), std::string::npos);
    // Without data the calls still have to be harmless: no entry comes back, no skin is set, and
    // the setup pose call simply returns.
    EXPECT_EQ(sa->SetAnimation(0, "idle", true), nullptr);
    EXPECT_FALSE(sa->SetSkin("dark"));
    sa->SetToSetupPose();
    Recorder r;
    w.Module<RenderRegistry>().Render(r);
    EXPECT_TRUE(r.polys.empty());
}

TEST(AnimComponents, AfterImageLeavesFadingSnapshotsInPlace) {
    World w;
    auto* sa = MakeSkeleton("a", {0, 0});
    sa->SetAnimation(0, "swing", true);
    auto* ai = sa->gameObject()->AddComponentInit<AfterImage>([](AfterImage& a) {
        a.interval = 0.05f;
        a.lifetime = 0.2f;
        a.tint = Color::RGB(0, 0, 255, 200);
        a.tintStrength = 1;
    });
    w.Step(0.02f);
    EXPECT_EQ(sa->ghostCount(), 1u);  // the first snapshot comes at once
    for (int i = 0; i < 5; ++i) w.Step(0.02f);
    // Each snapshot lives 0.2 s and the oldest is 0.1 s old here, so none has run out yet.
    EXPECT_EQ(sa->ghostCount(), 3u);  // at 0.02, 0.07, 0.12 s

    // Snapshots stay where they were taken, tinted, behind the skeleton.
    sa->transform()->localPosition = {3, 0};
    Recorder r;
    CameraView view;
    r.BeginFrame({});
    sa->Draw(r, view);
    // Two polygons belong to the skeleton itself; the ones beyond those come from the snapshots.
    ASSERT_GT(r.polys.size(), 2u);
    // This is a snapshot of the red root box. With a tint strength of 1 the tint replaces the
    // colour fully, and the alpha starts from the tint's 200 and falls with age.
    EXPECT_EQ(r.polys.front().c.b, 1.f);
    EXPECT_LT(r.polys.front().c.a, 200 / 255.f);
    // The left edge of the box stood at x = -1 when the snapshot was taken. A snapshot that
    // followed the object would be 3 units, or 216 pixels, further on.
    EXPECT_NEAR(r.polys.front().pts[0].x, view.WorldToScreen({-1, 0}).x, 1);  // the old place
    EXPECT_EQ(r.polys.back().c, Color::RGB(0, 255, 0));  // the skeleton itself comes last

    ai->SetEnabled(false);
    w.Step(0.02f);
    std::size_t left = sa->ghostCount();
    EXPECT_GT(left, 0u);  // switching off lets the trail fade rather than vanish
    // Twelve steps make 0.24 s, longer than the 0.2 s lifetime, so even the newest snapshot has
    // gone.
    for (int i = 0; i < 12; ++i) w.Step(0.02f);
    EXPECT_EQ(sa->ghostCount(), 0u);
    ai->SetEnabled(true);
    // Switching it on again gives a snapshot in the first frame, without waiting for the interval.
    w.Step(0.02f);
    EXPECT_EQ(sa->ghostCount(), 1u);
}

TEST(AnimComponents, ClonesBuildTheirOwnSkeleton) {
    World w;
    auto* go = GameObject::Create("template");
    auto* sa = go->AddComponentInit<SkeletonAnimation>([](SkeletonAnimation& s) {
        s.skeletonDataName = "skeletons/fighter";
        s.initialSkinName = "dark";
        s.animationName = "idle";
        s.palette = Json{{"top", "#123456"}};
        s.sortingOrder = 3;
    });
    ASSERT_TRUE(sa->valid());
    auto* copy = w.Instantiate(go, {4, 0}, 0);
    auto* csa = copy->GetComponent<SkeletonAnimation>();
    ASSERT_NE(csa, nullptr);
    ASSERT_TRUE(csa->valid());
    // Skin, palette, order and starting animation have to be carried over to the copy, yet its
    // skeleton must be a separate object, or posing one would pose the other.
    EXPECT_NE(csa->skeleton(), sa->skeleton());
    EXPECT_EQ(csa->skeleton()->skinName(), "dark");
    EXPECT_EQ(csa->sortingOrder, 3);
    EXPECT_EQ(csa->skeleton()->PaletteColor("top"), Color::RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(csa->state()->GetCurrent(0)->name(), "idle");
    // Playing something else on the copy shows that the playback state is separate as well, not
    // just the skeleton.
    csa->SetAnimation(0, "win", true);
    EXPECT_EQ(sa->state()->GetCurrent(0)->name(), "idle");
}

TEST(AnimGraphic, FitsTheRectangleAndRebuildsFromNewData) {
    World w;
    ErrorCount log;
    auto* go = GameObject::Create("preview");
    auto* g = go->AddComponentInit<SkeletonGraphic>([](SkeletonGraphic& s) {
        s.skeletonDataName = "skeletons/fighter";
        s.startingAnimation = "idle";
        s.rect = {100, 50, 200, 300};
    });
    ASSERT_TRUE(g->valid());
    // True if every point of every polygon lies in the rectangle, give or take one pixel. An empty
    // recording gives false, so a graphic that draws nothing cannot pass.
    auto inside = [&](const Recorder& r, const Rect& rc) {
        for (auto& p : r.polys)
            for (auto v : p.pts)
                if (v.x < rc.x - 1 || v.x > rc.x + rc.w + 1 || v.y < rc.y - 1 || v.y > rc.y + rc.h + 1) return false;
        return !r.polys.empty();
    };
    Recorder r;
    w.Module<RenderRegistry>().Render(r);  // drawn as an overlay
    EXPECT_TRUE(inside(r, g->rect));
    // Counted at the first frame of idle, before any step. It serves as the setup pose's count
    // below, which holds while idle's first frame shows the same slots as the setup pose.
    std::size_t setupPolys = r.polys.size();

    // A pose with the aura shows more shapes; going to the setup pose hides them again.
    g->SetAnimation(0, "buff", true);
    // The step applies the pose of the new animation; the drawing below would otherwise not yet
    // show the added shapes.
    w.Step(0.1f);
    r.BeginFrame({});
    g->DrawInto(r, {0, 0, 100, 100});
    EXPECT_GT(r.polys.size(), setupPolys);
    // Takes effect at once: the next DrawInto shows fewer shapes with no step between them.
    g->SetSlotsToSetupPose();
    r.BeginFrame({});
    g->DrawInto(r, {0, 0, 100, 100});
    EXPECT_EQ(r.polys.size(), setupPolys);

    EXPECT_TRUE(g->SetSkin("armored"));
    EXPECT_EQ(g->skeleton()->skinName(), "armored");

    // Replacing the data rebuilds: the starting animation plays again from its start.
    EXPECT_FALSE(g->SetSkeletonData("skeletons/missing_preview"));
    // A failed replacement leaves the graphic with no data at all; it does not fall back to the
    // skeleton it had.
    EXPECT_FALSE(g->valid());
    EXPECT_EQ(g->SetAnimation(0, "idle", true), nullptr);
    r.BeginFrame({});
    g->DrawInto(r, g->rect);
    EXPECT_TRUE(r.polys.empty());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("missing_preview.json"), std::string::npos);
    w.Step(0.1f);  // not retried every frame
    EXPECT_EQ(log.lines.size(), 1u);

    EXPECT_TRUE(g->SetSkeletonData("skeletons/fighter"));
    ASSERT_TRUE(g->valid());
    // The skin was set to armored above, but a rebuild starts from the component's starting
    // settings and drops choices made while running.
    EXPECT_EQ(g->skeleton()->skinName(), "default");
    EXPECT_EQ(g->state()->GetCurrent(0)->name(), "idle");
    EXPECT_EQ(g->state()->GetCurrent(0)->trackTime(), 0);

    // With the overlay switched off the registry passes the graphic by, and it appears only where
    // DrawInto is called.
    g->drawAsOverlay = false;
    r.BeginFrame({});
    w.Module<RenderRegistry>().Render(r);
    EXPECT_TRUE(r.polys.empty());
}

TEST(AnimGraphic, UnderACanvasItDrawsIntoItsNode) {
    World w;
    GameObject* root = ui::Canvas("Menu")->gameObject();
    GameObject* node = ui::Node(root, "Preview", ui::Center(-200, 0, 240, 320));
    ui::Group(node, 0.5f);
    auto* g = node->AddComponentInit<SkeletonGraphic>([](SkeletonGraphic& s) {
        s.skeletonDataName = "skeletons/fighter";
        s.startingAnimation = "idle";
        s.rect = {0, 0, 10, 10};  // not used under a canvas
    });
    ASSERT_TRUE(g->InCanvas());
    w.Step(1 / 60.f);
    // The same pose is drawn twice: once by the registry through the canvas, and once straight
    // into the node's screen rectangle. The direct call does not pass through the group, so the
    // two should differ by the group's alpha alone.
    Recorder all, alone;
    w.Module<RenderRegistry>().Render(all);
    alone.BeginFrame({});
    Rect screen = node->GetComponent<UIRect>()->ScreenRect();
    g->DrawInto(alone, screen);
    ASSERT_FALSE(all.polys.empty());
    ASSERT_EQ(all.polys.size(), alone.polys.size());  // drawn once, by the canvas
    for (std::size_t i = 0; i < all.polys.size(); ++i) {
        EXPECT_NEAR(all.polys[i].c.a, alone.polys[i].c.a * 0.5f, 1e-4);  // the group's alpha
        for (auto v : all.polys[i].pts) ASSERT_TRUE(v.x >= screen.x - 1 && v.x <= screen.x + screen.w + 1);
    }
    // Moved out of the canvas, it draws itself into its own rectangle.
    node->transform()->SetParent(nullptr);
    // The answer follows the object's current parent and is not fixed when the component is
    // created.
    EXPECT_FALSE(g->InCanvas());
    all.BeginFrame({});
    w.Module<RenderRegistry>().Render(all);
    ASSERT_FALSE(all.polys.empty());
    // The component's own rectangle runs from 0 to 10, and one pixel of slack on either side gives
    // -1 to 11.
    for (auto v : all.polys[0].pts) EXPECT_TRUE(v.x >= -1 && v.x <= 11);
}

// ---- the shipped fighter rig

namespace {
// The first two tests below go through this list. An animation that the rig has but the list
// leaves out is not checked by them.
const char* kFighterAnimations[] = {
    "attack1", "attack2",      "attack3",     "attack4",     "attack5",     "buff",         "transformer",
    "dead",    "defense",      "hit1",        "hit2",        "hit3",        "hit4",         "idle",
    "idleOnGround", "moveBack", "moveForward", "fall",       "skill11",     "skill12",      "skill2Begin",
    "skill2Buff", "skill2Launch", "skill3Begin", "skill3Buff", "skill3Launch", "win"};
// Played looping by the fighters: their last pose must meet their first.
const char* kLooping[] = {"idle", "idleOnGround", "buff", "transformer", "defense", "hit1", "hit2", "hit3",
                          "hit4", "moveBack", "moveForward", "fall", "skill2Buff", "skill3Buff", "win"};
}  // namespace

TEST(FighterRig, CarriesEveryAnimationAndSkin) {
    // With a cached copy Load would not read the file again, and the sink below would have no
    // warnings to see.
    SkeletonData::ClearCache();
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](const LogEntry& e) {
        if (e.level >= LogLevel::Warn) warnings.push_back(e.text);
    });
    auto d = SkeletonData::Load("skeletons/fighter");
    // Removed before the first ASSERT, because a failing ASSERT returns from the test and would
    // leave a sink holding a reference to a vector that no longer exists.
    Log::RemoveSink(sink);
    ASSERT_NE(d, nullptr);
    // The message after the check is built only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    for (const char* n : kFighterAnimations) {
        const AnimationData* a = d->FindAnimation(n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_GT(a->duration, 0.2f) << n;
        EXPECT_LT(a->duration, 1.5f) << n;
    }
    for (const char* n : {"attack1", "attack2", "attack3", "attack4", "attack5"}) {
        EXPECT_GE(d->FindAnimation(n)->duration, 0.25f) << n;
        EXPECT_LE(d->FindAnimation(n)->duration, 0.45f) << n;
    }
    // FindSkin gives an index, and a negative one means there is no such skin.
    for (const char* s : {"default", "dark", "light", "armored"}) EXPECT_GE(d->FindSkin(s), 0) << s;
}

TEST(FighterRig, LoopsCloseAndEveryPoseDrawsInEverySkin) {
    auto d = SkeletonData::Load("skeletons/fighter");
    ASSERT_NE(d, nullptr);
    Skeleton sk(d);
    // Poses sk at time t and returns a copy of its bones. Playing without a loop matters: at t
    // equal to the duration a looping entry could wrap round to the first pose. A mix of 0 and a
    // new state on each call keep earlier poses out.
    auto pose = [&](const std::string& name, float t) {
        AnimationState st(d);
        st.defaultMix = 0;
        st.SetAnimation(0, name, false);
        st.Update(t);
        st.Apply(sk);
        return sk.bones;
    };
    for (const char* n : kLooping) {
        auto a = pose(n, 0), b = pose(n, d->FindAnimation(n)->duration);
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Plain differences are compared, so a bone that ends a full 360 degrees from its
            // start counts as not closed.
            EXPECT_NEAR(a[i].rotation, b[i].rotation, 0.01) << n << " bone " << d->bones[i].name;
            EXPECT_NEAR(a[i].x, b[i].x, 1e-3) << n << " bone " << d->bones[i].name;
            EXPECT_NEAR(a[i].y, b[i].y, 1e-3) << n << " bone " << d->bones[i].name;
        }
    }
    const Color magenta = Color::RGB(255, 0, 255);  // what a palette key without a colour draws
    for (const std::string& skin : d->SkinNames()) {
        ASSERT_TRUE(sk.SetSkin(skin));
        for (const char* n : kFighterAnimations) {
            for (float u : {0.f, 0.5f, 1.f}) {
                // Called for its effect on sk; the returned copy is not needed. The world
                // transforms must then be updated before the list is built, since the pose itself
                // sets only local values.
                pose(n, u * d->FindAnimation(n)->duration);
                sk.UpdateWorldTransform();
                DrawList list;
                sk.BuildDrawList(Affine{}, list);
                ASSERT_GT(list.items.size(), 20u) << skin << " " << n;
                // The alpha is set to 1 before comparing, so a faded magenta is caught as well.
                for (auto& it : list.items) ASSERT_NE(it.color.WithAlpha(1), magenta) << skin << " " << n;
                // The body (its opaque shapes; glows may spill) stays above the ground.
                float low = 1e9f, high = -1e9f;
                for (auto& it : list.items) {
                    if (it.color.a < 0.99f) continue;
                    for (std::uint32_t k = 0; k < it.count; ++k) {
                        low = std::min(low, list.points[it.first + k].y);
                        high = std::max(high, list.points[it.first + k].y);
                    }
                }
                EXPECT_GT(low, -0.06f) << skin << " " << n << ": below the ground";
                EXPECT_LT(high, 3.f) << skin << " " << n;
            }
        }
    }
}

TEST(FighterRig, FacesRightAndStandsTwoUnitsTall) {
    auto d = SkeletonData::Load("skeletons/fighter");
    ASSERT_NE(d, nullptr);
    Skeleton sk(d);
    DrawList list;
    // No animation has been applied, so this measures the setup pose. A new skeleton is ready to
    // draw without an update call.
    sk.BuildDrawList(Affine{}, list);
    Vec2 mn, mx;
    ASSERT_TRUE(list.Bounds(mn, mx));
    EXPECT_NEAR(mn.y, 0, 0.02);
    EXPECT_GT(mx.y, 1.8f);
    EXPECT_LT(mx.y, 2.2f);
    // A jab reaches forward, toward +x.
    AnimationState st(d);
    st.defaultMix = 0;
    st.SetAnimation(0, "attack1", false);
    st.Update(0.1f);
    st.Apply(sk);
    sk.UpdateWorldTransform();
    // The setup pose faces +x if the front fist passes half a unit to the right of the root 0.1 s
    // into the attack.
    EXPECT_GT(sk.BonePosition("fistF").x, 0.5f);
}
