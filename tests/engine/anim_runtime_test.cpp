// Skeleton data, key sampling and animation tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/core/log.h"
#include "engine/render/null_renderer.h"

namespace fs = std::filesystem;
using namespace ae;

namespace {

// One arm on a root; "swing" turns it 0 -> 90 (linear), holds 90 (stepped), then 180.
const char* kRig = R"({
  "name": "test",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 10}
  ],
  "slots": [
    {"name": "back", "bone": "root"},
    {"name": "front", "bone": "arm", "color": "#ffffff"}
  ],
  "skins": {
    "default": {
      "palette": {"main": "#ff0000", "trim": "#00ff00"},
      "shapes": {
        "back": {"type": "box", "width": 2, "height": 2, "fill": "$main"},
        "front": {"type": "circle", "radius": 0.5, "fill": "$trim", "outline": "#000000", "outlineWidth": 0.1}
      }
    },
    "blue": {
      "palette": {"main": "#0000ff"},
      "shapes": {"front": {"type": "polygon", "points": [0, 0, 1, 0, 0, 1], "fill": "#ffffff"}}
    }
  },
  "animations": {
    "swing": {
      "bones": {"arm": {"rotate": [
        {"time": 0, "value": 0},
        {"time": 1, "value": 90, "curve": "stepped"},
        {"time": 1.5, "value": 90},
        {"time": 2, "value": 180}
      ]}},
      "events": [{"time": 0, "name": "begin"}, {"time": 0.5, "name": "mid", "data": "x"}]
    },
    "move": {
      "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "ease"}, {"time": 1, "x": 2, "y": 4}],
                        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 0.5}]}},
      "slots": {"front": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
                          "visible": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}}
    },
    "short": {"duration": 0.5, "bones": {"arm": {"rotate": [{"time": 0, "value": 30}]}}},
    "still": {"duration": 1}
  }
})";

// Builds new data on each call from the shared JSON. The default mix of 0 makes a change of
// animation take effect at once, so most tests can expect exact, unblended values; the crossfade
// test passes its own time.
std::shared_ptr<const SkeletonData> Rig(float defaultMix = 0) {
    Json j = Json::parse(kRig);
    j["defaultMix"] = defaultMix;
    std::string err;
    auto d = SkeletonData::FromJson(j, "test-rig", &err);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one. The caller gets the null pointer if loading fails.
    EXPECT_NE(d, nullptr) << err;
    return d;
}

// Applies the state and returns the arm's local rotation in degrees, which includes the setup
// value of 10. The arm is bone 1 because it comes second in the rig. Applying does not move the
// time on.
float ArmRotation(const AnimationState& st, Skeleton& sk) {
    st.Apply(sk);
    return sk.bones[1].rotation;
}

// Keeps messages at Warn level or above while it lives. The sink points at this object, so it must
// not be copied, and its destructor removes the sink before the lines are destroyed.
struct LogCapture {
    LogCapture() {
        id = Log::AddSink([this](const LogEntry& e) {
            if (e.level >= LogLevel::Warn) lines.push_back(e.text);
        });
    }
    ~LogCapture() { Log::RemoveSink(id); }
    // Looks for the part anywhere in any one line, so tests can name the piece of a message that
    // matters and leave the rest free to change.
    bool Has(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    int id;
    std::vector<std::string> lines;
};

}  // namespace

// ---- curves and sampling

TEST(AnimSampling, KeysInterpolateByCurve) {
    // A key's curve governs the stretch from that key to the next: the stepped key at 1 holds 10
    // until just before 2, and the last key's curve has nothing to act on.
    std::vector<FloatKey> keys = {{0, 0, CurveType::Linear},  {1, 10, CurveType::Stepped}, {2, 20, CurveType::Ease},
                                  {3, 30, CurveType::EaseIn}, {4, 40, CurveType::EaseOut}, {5, 50, CurveType::Linear}};
    // Times before the first key give its value and times after the last give the last one. At
    // 2.25 the ease is a quarter through: 3 * 0.0625 - 2 * 0.015625 = 0.15625, so 20 + 1.5625.
    // Ease-in at one half gives 0.25 of the step (32.5) and ease-out gives 0.75 (47.5).
    struct Case {
        float t, expected;
    } cases[] = {
        {-1, 0},    {0, 0},      {0.25f, 2.5f}, {1, 10},   {1.5f, 10},  {1.999f, 10}, {2, 20},
        {2.5f, 25}, {2.25f, 21.5625f},          {3.5f, 32.5f}, {4.5f, 47.5f}, {5, 50}, {9, 50},
    };
    for (auto& c : cases) EXPECT_NEAR(SampleKeys(keys, c.t), c.expected, 1e-4) << "t=" << c.t;
    // A channel without keys samples to 0 instead of reading past the end of the list.
    EXPECT_FLOAT_EQ(SampleKeys(std::vector<FloatKey>{}, 1), 0);
}

TEST(AnimSampling, BoneChannelsAreRelativeToSetupPose) {
    auto d = Rig();
    Skeleton sk(d);
    AnimationState st(d);
    st.SetAnimation(0, "move", false);
    st.Update(0.5f);
    st.Apply(sk);
    // translate eases (0.5 -> 0.5), added to setup (1, 0); scale multiplies setup 1.
    EXPECT_NEAR(sk.bones[1].x, 1 + 1.f, 1e-4);
    // The keyed move runs to (2, 4), so half of it is (1, 2), added to the setup position. The
    // scales stand half way from 1 to 3 and from 1 to 0.5.
    EXPECT_NEAR(sk.bones[1].y, 0 + 2.f, 1e-4);
    EXPECT_NEAR(sk.bones[1].scaleX, 2.f, 1e-4);
    EXPECT_NEAR(sk.bones[1].scaleY, 0.75f, 1e-4);
    EXPECT_NEAR(sk.slots[1].color.a, 0.5f, 1e-4);
    // The key that hides the slot lies exactly at 0.5, so a key already counts at its own time.
    // The other slot has no keys and stays visible.
    EXPECT_FALSE(sk.slots[1].visible);
    EXPECT_TRUE(sk.slots[0].visible);
    // The bone's world transform follows its pose.
    sk.UpdateWorldTransform();
    // The root sits at the origin unrotated, so the arm's world position equals its local one. The
    // update has to come after Apply, which writes local values only.
    Vec2 p = sk.BonePosition("arm");
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
}

TEST(AnimSampling, LoopingWrapsAndOnceHoldsTheLastFrame) {
    auto d = Rig();
    Skeleton sk(d);
    struct Case {
        bool loop;
        float t, expected;  // arm rotation, setup 10 included
    } cases[] = {
        {false, 0.5f, 55},  {false, 1.2f, 100}, {false, 1.75f, 145}, {false, 2, 190},
        {false, 7.3f, 190}, {true, 0.5f, 55},   {true, 2.5f, 55},    {true, 5.75f, 145},
    };
    // Traced with the setup 10 added: at 0.5 the arm is at 45, at 1.2 the stepped key holds 90,
    // and at 1.75 it is half way from 90 to 180. A looping 5.75 is two cycles of 2 s plus 1.75,
    // hence 145 again, while played once it stays at 190 from 2 s on.
    for (auto& c : cases) {
        AnimationState st(d);
        st.SetAnimation(0, "swing", c.loop);
        st.Update(c.t);
        EXPECT_NEAR(ArmRotation(st, sk), c.expected, 1e-3) << (c.loop ? "loop" : "once") << " t=" << c.t;
    }
}

TEST(AnimSampling, SetupPoseWhereNothingIsKeyed) {
    auto d = Rig();
    Skeleton sk(d);
    AnimationState st(d);
    st.SetAnimation(0, "swing", true);
    st.Update(0.5f);
    st.Apply(sk);
    // The swing left the arm at 55. Apply has to bring a bone back when the new animation does not
    // key it, or the old pose would stick.
    st.SetAnimation(0, "still", true);  // keys nothing: back to the setup pose
    st.Update(0.1f);
    EXPECT_FLOAT_EQ(ArmRotation(st, sk), 10);
    // A value written straight into the pose, as outside code might do, so that the reset has
    // something to undo.
    sk.bones[1].rotation = 77;
    sk.SetToSetupPose();
    EXPECT_FLOAT_EQ(sk.bones[1].rotation, 10);
}

// ---- notices

TEST(AnimNotices, CompleteFiresOnceForOnceAndEachLoopForLooping) {
    auto d = Rig();
    for (bool loop : {false, true}) {
        AnimationState st(d);
        int completes = 0;
        auto e = st.SetAnimation(0, "swing", loop);
        // Subscribed on the entry here and on the state below; one completion has to reach both.
        e->onComplete.Subscribe([&](TrackEntry&) { ++completes; });
        int stateCompletes = 0;
        st.complete.Subscribe([&](TrackEntry&) { ++stateCompletes; });
        // The last step ends 0.1 s past the second cycle, so rounding in the added steps cannot
        // keep the second notice from firing.
        for (int i = 0; i < 41; ++i) st.Update(0.1f);  // 4.1 s: two full cycles of 2 s
        EXPECT_EQ(completes, loop ? 2 : 1) << (loop ? "loop" : "once");
        EXPECT_EQ(stateCompletes, completes);
        // A looping entry raises the notice at the end of each pass but never counts as complete
        // itself.
        EXPECT_EQ(e->IsComplete(), !loop);
    }
}

TEST(AnimNotices, EventsFireAtTheirTimesOncePerPass) {
    auto d = Rig();
    AnimationState st(d);
    std::vector<std::string> seen;
    // Joins the name and the data, so "mid" with its data "x" is recorded as "midx" and the
    // payload is checked along with the order.
    st.event.Subscribe([&](TrackEntry&, const EventKey& ev) { seen.push_back(ev.name + ev.data); });
    st.SetAnimation(0, "swing", true);
    // The event at time 0 fires in the first update, although no time lies before it.
    st.Update(0.4f);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin"}));
    st.Update(0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "midx"}));
    // Reaches 1.6 s, still inside the first pass of 2 s and past both events, so nothing new may
    // fire.
    st.Update(1.0f);
    EXPECT_EQ(seen.size(), 2u);
    st.Update(1.0f);  // 2.6 s: the second pass begins and reaches its middle
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "midx", "begin", "midx"}));
    // A huge step does not replay every cycle it skipped.
    st.Update(100000.f);
    // The step covers about 50000 passes with two events each. Replaying them all would add some
    // 100000 entries; the bound of 200 shows that the catching up is limited.
    EXPECT_LT(seen.size(), 200u);
}

TEST(AnimNotices, HandlersMaySetAnimationsWhileRaised) {
    auto d = Rig();
    AnimationState st(d);
    std::vector<std::string> order;
    st.start.Subscribe([&](TrackEntry& e) { order.push_back("start " + e.name()); });
    st.end.Subscribe([&](TrackEntry& e) { order.push_back("end " + e.name()); });
    auto e = st.SetAnimation(0, "short", false);
    // The handler replaces the current entry while the state is still in the middle of its update
    // for that entry. The update has to survive this, and the old entry has to stay readable
    // through e.
    e->onComplete.Subscribe([&](TrackEntry&) { st.SetAnimation(0, "swing", true); });
    st.Update(0.6f);
    ASSERT_NE(st.GetCurrent(0), nullptr);
    EXPECT_EQ(st.GetCurrent(0)->name(), "swing");
    EXPECT_TRUE(e->ended());
    // The old entry's end comes before the new one's start, so a listener never sees two entries
    // running on one track.
    EXPECT_EQ(order, (std::vector<std::string>{"start short", "end short", "start swing"}));
}

// ---- tracks

TEST(AnimTracks, UnknownNameOrTrackChangesNothing) {
    auto d = Rig();
    AnimationState st(d);
    LogCapture log;
    // Kept so that the test can show the refused calls below left this entry playing.
    auto e = st.SetAnimation(0, "swing", true);
    EXPECT_EQ(st.SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(st.AddAnimation(0, "nope", true, 0), nullptr);
    EXPECT_EQ(st.SetAnimation(-1, "swing", true), nullptr);
    // Track numbers run from 0 to kMaxTracks - 1, so this is the first one past the end. Like an
    // unknown name, it gives a null entry.
    EXPECT_EQ(st.SetAnimation(AnimationState::kMaxTracks, "swing", true), nullptr);
    EXPECT_EQ(st.GetCurrent(0), e);
    EXPECT_TRUE(log.Has("no animation 'nope'"));
}

// How the delay is read depends on its sign. Above 0 it counts from the start of the entry before,
// even past that animation's end. At 0 the switch comes on completion, or at the end of the
// current loop: 2.5 s played of a 2 s loop means 4 s. Below 0 it comes that much before
// completion: 2 - 0.5 = 1.5.
TEST(AnimTracks, QueueWithDelay) {
    auto d = Rig();  // swing 2 s, short 0.5 s
    struct Case {
        const char* name;
        bool firstLoop;
        float firstPlayed;  // seconds the first entry plays before the queue call
        float delay;
        float switchAt;  // total time at which the queued entry takes over
    } cases[] = {
        {"delay after the start", false, 0, 1.67f, 1.67f},
        {"delay longer than the animation", false, 0, 3.f, 3.f},
        {"after completion", false, 0, 0, 2.f},
        {"after completion, less a lead", false, 0, -0.5f, 1.5f},
        {"end of the current loop", true, 2.5f, 0, 4.f},
    };
    for (auto& c : cases) {
        AnimationState st(d);
        st.SetAnimation(0, "swing", c.firstLoop);
        if (c.firstPlayed > 0) st.Update(c.firstPlayed);
        auto q = st.AddAnimation(0, "short", true, c.delay);
        ASSERT_NE(q, nullptr);
        float now = c.firstPlayed;
        // The first step stops 0.05 s short of the switch and the next, of 0.1 s, crosses it. For
        // the looping case that is 4 - 0.05 - 2.5 = 1.45.
        float before = c.switchAt - 0.05f - now;
        st.Update(before);
        EXPECT_EQ(st.GetCurrent(0)->name(), "swing") << c.name;
        st.Update(0.1f);
        EXPECT_EQ(st.GetCurrent(0), q) << c.name;
        // The time left over after the switch goes to the new entry: 0.05 s of the 0.1 s step.
        // Starting it at 0 would lose time at every change.
        EXPECT_NEAR(q->trackTime(), 0.05f, 1e-3) << c.name;
        EXPECT_TRUE(q->loop);
    }
}

TEST(AnimTracks, QueueChainsAndEmptyTrackWaits) {
    auto d = Rig();
    AnimationState st(d);
    st.SetAnimation(0, "short", false);
    st.AddAnimation(0, "swing", false, 0);
    auto last = st.AddAnimation(0, "short", false, 0);
    // A single step that runs past the end of the first entry at 0.5 s and on into the second, so
    // one update must be able to change entries and keep going.
    st.Update(2.4f);
    EXPECT_EQ(st.GetCurrent(0)->name(), "swing");
    st.Update(0.2f);  // 0.5 + 2 = 2.5 s
    EXPECT_EQ(st.GetCurrent(0), last);

    // On an empty track the entry starts after its delay, showing its first frame meanwhile.
    AnimationState st2(d);
    Skeleton sk(d);
    std::vector<std::string> events;
    st2.event.Subscribe([&](TrackEntry&, const EventKey& ev) { events.push_back(ev.name); });
    // Track 1 holds nothing, so there is no earlier entry to count from, and the delay runs from
    // this call.
    auto e = st2.AddAnimation(1, "swing", false, 0.5f);
    st2.Update(0.4f);
    // While waiting the entry's time is negative: -0.5 + 0.4 = -0.1. The next 0.2 s takes it
    // through 0 to 0.1, and only then does the event at time 0 fire.
    EXPECT_LT(e->trackTime(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(ArmRotation(st2, sk), 10);
    st2.Update(0.2f);
    EXPECT_NEAR(e->trackTime(), 0.1f, 1e-4);
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
}

TEST(AnimTracks, SetAnimationDropsTheQueue) {
    auto d = Rig();
    AnimationState st(d);
    st.SetAnimation(0, "short", false);
    auto q = st.AddAnimation(0, "move", false, 0);
    bool queuedStarted = false;
    q->onStart.Subscribe([&](TrackEntry&) { queuedStarted = true; });
    st.SetAnimation(0, "swing", false);
    // Long enough to pass 0.5 s, when the queued entry would have taken over had it been kept.
    st.Update(1.0f);
    EXPECT_EQ(st.GetCurrent(0)->name(), "swing");
    EXPECT_FALSE(queuedStarted);
    st.ClearTrack(0);
    // Clearing a track leaves it with no current entry, so callers have to expect null from
    // GetCurrent.
    EXPECT_EQ(st.GetCurrent(0), nullptr);
}

// The two scales multiply: 0.2 s * 2 * 1.75 = 0.7 s. A negative scale on either the state or the
// entry counts as 0, so time stops and never runs backwards.
TEST(AnimTracks, TimeScales) {
    auto d = Rig();
    struct Case {
        float stateScale, entryScale, dt, expectedTrackTime;
    } cases[] = {
        {1, 1, 0.25f, 0.25f}, {2, 1, 0.25f, 0.5f}, {1, 0.5f, 0.25f, 0.125f},
        {2, 1.75f, 0.2f, 0.7f}, {0, 1, 0.3f, 0}, {-1, 1, 0.3f, 0}, {1, -2, 0.3f, 0},
    };
    for (auto& c : cases) {
        AnimationState st(d);
        st.timeScale = c.stateScale;
        auto e = st.SetAnimation(0, "swing", true);
        e->timeScale = c.entryScale;
        st.Update(c.dt);
        EXPECT_NEAR(e->trackTime(), c.expectedTrackTime, 1e-5) << c.stateScale << " x " << c.entryScale;
    }
}

TEST(AnimTracks, HigherTracksOverrideOnlyWhatTheyKey) {
    auto d = Rig();
    Skeleton sk(d);
    AnimationState st(d);
    st.SetAnimation(0, "move", false);
    st.SetAnimation(1, "short", false);
    st.Update(0.5f);
    st.Apply(sk);
    // The upper track keys only the rotation, 30 on top of the setup 10. The position comes
    // through from the track below, where half of the eased move puts x at 1 + 1 = 2.
    EXPECT_FLOAT_EQ(sk.bones[1].rotation, 40);    // from track 1
    EXPECT_NEAR(sk.bones[1].x, 2.f, 1e-4);        // from track 0
}

TEST(AnimTracks, CrossfadeBlendsFromThePreviousPose) {
    auto d = Rig(0.2f);
    Skeleton sk(d);
    AnimationState st(d);
    st.SetAnimation(0, "short", true);  // arm at 10 + 30
    st.Update(0.1f);
    auto e = st.SetAnimation(0, "still", true);  // setup: 10
    // The entry takes its fade time from the data's default mix without the caller asking for it.
    EXPECT_FLOAT_EQ(e->mixDuration, 0.2f);
    st.Update(0.1f);
    // Half of the 0.2 s fade has passed, so the arm is half way from 40 to 10.
    EXPECT_NEAR(ArmRotation(st, sk), 25, 1e-3);
    // At 0.25 s the fade is over, and the previous pose must have no share left: the value is
    // exactly the setup's 10.
    st.Update(0.15f);
    EXPECT_FLOAT_EQ(ArmRotation(st, sk), 10);
}

// ---- skins and palettes

TEST(AnimSkins, SkinsSwapShapesAndColours) {
    auto d = Rig();
    Skeleton sk(d);
    EXPECT_EQ(sk.skinName(), "default");
    ASSERT_NE(sk.SlotShapes(1), nullptr);
    EXPECT_EQ(sk.SlotShapes(1)->at(0).kind, ShapeKind::Circle);
    EXPECT_EQ(sk.PaletteColor("main"), Color::RGB(255, 0, 0));

    DrawList list;
    sk.BuildDrawList(Affine{}, list);
    // An outline is an item of its own and comes before its fill, so the fill is painted over it
    // and the outline shows around the edge.
    ASSERT_EQ(list.items.size(), 3u);  // box, circle outline, circle
    EXPECT_EQ(list.items[0].color, Color::RGB(255, 0, 0));
    EXPECT_TRUE(list.items[1].outline);
    EXPECT_EQ(list.items[2].color, Color::RGB(0, 255, 0));

    ASSERT_TRUE(sk.SetSkin("blue"));
    EXPECT_EQ(sk.SlotShapes(1)->at(0).kind, ShapeKind::Polygon);
    EXPECT_EQ(sk.PaletteColor("main"), Color::RGB(0, 0, 255));
    EXPECT_EQ(sk.PaletteColor("trim"), Color::RGB(0, 255, 0));  // falls back to the default skin
    // The list is used again, and the count below must hold only what the new skin draws.
    list.Clear();
    sk.BuildDrawList(Affine{}, list);
    // The blue skin has no shape for the back slot, so the box still comes from the default skin,
    // but its $main is looked up in the blue palette. The front polygon has no outline, which
    // leaves two items.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].color, Color::RGB(0, 0, 255));
    EXPECT_EQ(list.items[1].count, 3u);

    LogCapture log;
    EXPECT_FALSE(sk.SetSkin("missing"));
    // A name that is not found is reported and the skin in use stays on.
    EXPECT_EQ(sk.skinName(), "blue");
    EXPECT_TRUE(log.Has("no skin 'missing'"));
}

// Records what a draw list sends.
struct ShapeRecorder : NullRenderer {
    struct Sent {
        std::uint64_t key;
        std::vector<Vec2> points;
        Affine toScreen;
    };
    std::vector<Sent> shapes;
    // Counts pieces that came as plain polygons, without a key or a placement.
    int polygons = 0;
    // The points arrive already in their screen positions, and toScreen says how the shape's own
    // points get there, so a renderer may use either one.
    void FillShape(std::uint64_t key, const std::vector<Vec2>& points, const Affine& toScreen, Color) override {
        shapes.push_back({key, points, toScreen});
    }
    void FillPolygon(const std::vector<Vec2>&, Color) override { ++polygons; }
};

TEST(AnimSkins, EveryPieceGoesToTheRendererAsAKeyedShapePlacedOnTheScreen) {
    auto d = Rig();
    Skeleton sk(d);
    // The bone is posed by hand, so the world transforms need the update below before the list is
    // built.
    sk.bones[1].rotation = 30;
    sk.UpdateWorldTransform();
    DrawList list;
    sk.BuildDrawList(Affine::TRS({1, 2}, 0, {-1.5f, 1.5f}), list);  // mirrored, as a fighter facing left
    ASSERT_EQ(list.items.size(), 3u);
    const ShapeData& circle = sk.SlotShapes(1)->at(0);
    // Fill and outline have separate keys, because their point lists differ; under a shared key a
    // renderer that tells shapes apart by key would take one for the other.
    EXPECT_EQ(list.items[1].key, circle.outlineKey);
    EXPECT_EQ(list.items[2].key, circle.fillKey);
    EXPECT_NE(circle.fillKey, circle.outlineKey);

    CameraView view;
    view.center = {1, 2};
    ShapeRecorder r;
    list.RenderWorld(r, view);
    ASSERT_EQ(r.shapes.size(), 3u) << "one shape per piece, outlines included";
    EXPECT_EQ(r.polygons, 0);
    // The placement carries the shape's own outline to the points drawn (in either order: a
    // mirrored piece's points are reversed to keep their winding).
    const std::vector<Vec2>& own = circle.fillPoints;
    // Index 2 is the circle's fill, after the box and the circle's outline.
    const auto& sent = r.shapes[2];
    ASSERT_EQ(sent.points.size(), own.size());
    // For each point of the shape, finds the nearest point that was sent. This works whichever way
    // round the points are listed.
    for (Vec2 p : own) {
        Vec2 q = sent.toScreen.Apply(p);
        float best = 1e9f;
        for (Vec2 s : sent.points) best = std::min(best, Vec2::Distance(q, s));
        EXPECT_LT(best, 1e-3f);
    }

    ShapeRecorder mapped;  // through a general mapping there is no placement: plain polygons
    list.Render(mapped, [](Vec2 p) { return p * 10.f; }, 10.f);
    EXPECT_TRUE(mapped.shapes.empty());
    // The same three pieces as before, so the fallback loses none of them.
    EXPECT_EQ(mapped.polygons, 3);
}

TEST(AnimSkins, CombinedSkinsLayerLeftToRight) {
    Json j = Json::parse(kRig);
    // Adds a skin with its own main colour and a back shape but no front shape, so the cases can
    // tell which part of a combined skin each slot came from.
    j["skins"]["red"] = Json::parse(R"({"palette": {"main": "#ff8000"},
        "shapes": {"back": {"type": "circle", "radius": 1, "fill": "$main"}}})");
    auto d = SkeletonData::FromJson(j, "test-rig");
    ASSERT_NE(d, nullptr);
    Skeleton sk(d);
    struct Case {
        const char* skin;
        ShapeKind back, front;
        Color main;
    };
    // In "blue+red" the back comes from red, the front from blue, since red has none, and main
    // from red, the last part. Turning the order round changes only the colour, because the two
    // skins never define the same slot.
    const Case cases[] = {
        {"blue+red", ShapeKind::Circle, ShapeKind::Polygon, Color::RGB(255, 128, 0)},
        {"red+blue", ShapeKind::Circle, ShapeKind::Polygon, Color::RGB(0, 0, 255)},  // the last part's colour wins
        {"red", ShapeKind::Circle, ShapeKind::Circle, Color::RGB(255, 128, 0)},     // the default lies under all
        {"default+blue", ShapeKind::Box, ShapeKind::Polygon, Color::RGB(0, 0, 255)},
    };
    // All cases run on one skeleton, so each change also has to clear away what the skin before it
    // had laid down.
    for (const Case& c : cases) {
        ASSERT_TRUE(sk.SetSkin(c.skin)) << c.skin;
        EXPECT_EQ(sk.skinName(), c.skin);
        EXPECT_EQ(sk.SlotShapes(0)->at(0).kind, c.back) << c.skin;
        EXPECT_EQ(sk.SlotShapes(1)->at(0).kind, c.front) << c.skin;
        EXPECT_EQ(sk.PaletteColor("main"), c.main) << c.skin;
        // Neither added skin names trim, so it falls through to the default palette each time.
        EXPECT_EQ(sk.PaletteColor("trim"), Color::RGB(0, 255, 0)) << c.skin;
    }
    LogCapture log;
    // A missing part, or an empty one on either side of the plus, refuses the whole name; the
    // parts that do exist are not applied on their own.
    for (const char* bad : {"blue+missing", "blue+", "+blue", ""}) {
        EXPECT_FALSE(sk.SetSkin(bad)) << bad;
        EXPECT_EQ(sk.skinName(), "default+blue") << bad;  // a bad name changes nothing
    }
    EXPECT_TRUE(log.Has("no skin 'missing' in 'blue+missing'"));
}

TEST(AnimSkins, PaletteOverridesRecolourEveryShape) {
    auto d = Rig();
    Skeleton sk(d);
    // One good entry, one that is no colour and one of the wrong type. The bad ones must not stop
    // the good one from being taken.
    sk.SetPalette(Json::parse(R"({"main": "#102030", "trim": "not a colour", "extra": 5})"));
    EXPECT_EQ(sk.PaletteColor("main"), Color::RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(sk.PaletteColor("trim"), Color::RGB(0, 255, 0));  // bad entries are skipped
    sk.SetSkin("blue");
    EXPECT_EQ(sk.PaletteColor("main"), Color::RGB(0x10, 0x20, 0x30));  // overrides outlive skin changes
    // A later override replaces the earlier one for the same key, and the box, which is filled
    // with $main, shows it in the next list.
    sk.SetPaletteColor("main", Color::White());
    DrawList list;
    sk.BuildDrawList(Affine{}, list);
    EXPECT_EQ(list.items[0].color, Color::White());
    // With the overrides gone the colour comes from the skin in use, which is blue by now, and not
    // from the one worn when the override was set.
    sk.ClearPaletteOverrides();
    EXPECT_EQ(sk.PaletteColor("main"), Color::RGB(0, 0, 255));
}

// A colour is a # and then 3, 6 or 8 hex digits, the last pair of 8 being the alpha: 80 is 128.
// Four digits, a missing #, a letter outside the hex range and colour names are refused.
TEST(AnimSkins, ColourParsing) {
    EXPECT_EQ(ParseColor("#fff"), Color::White());
    EXPECT_EQ(ParseColor("#ff000080"), Color::RGB(255, 0, 0, 128));
    for (const char* bad : {"", "#", "fff", "#ffff", "#12345g", "red"}) EXPECT_FALSE(ParseColor(bad)) << bad;
}

// ---- files

class AnimFiles : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = Assets::Root();
        // The process id in the name keeps test runs that go on at the same time out of each
        // other's files.
        dir_ = fs::path(::testing::TempDir()) / ("anim_files_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "skeletons");
        Assets::SetRoot(dir_.string());
        // Cleared after the root has changed, so a skeleton cached under the same name from
        // another root cannot be returned in place of the file a test writes.
        SkeletonData::ClearCache();
    }
    // Puts back the old asset root and empties the cache again, so that tests which use the
    // shipped skeletons do not meet the ones loaded here.
    void TearDown() override {
        Assets::SetRoot(oldRoot_);
        SkeletonData::ClearCache();
        fs::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the test calls Load.
        std::ofstream(dir_ / "skeletons" / name) << text;
    }
    fs::path dir_;
    std::string oldRoot_;
};

TEST_F(AnimFiles, LoadsAndCaches) {
    Write("rig.json", kRig);
    auto a = SkeletonData::Load("skeletons/rig");
    ASSERT_NE(a, nullptr);
    // The same pointer comes back, so users of one file share one set of data. The name is given
    // without its extension, which Load adds.
    EXPECT_EQ(a, SkeletonData::Load("skeletons/rig"));
    EXPECT_EQ(a->name, "test");
    EXPECT_NE(a->FindAnimation("swing"), nullptr);
    EXPECT_EQ(a->SkinNames(), (std::vector<std::string>{"default", "blue"}));
}

TEST_F(AnimFiles, RigReferenceCarriesSkinAndPalette) {
    Write("rig.json", kRig);
    // This file has no bones of its own. It takes everything from the rig it names and changes
    // only the starting skin and one palette entry.
    Write("hero.json", R"({"rig": "skeletons/rig", "skin": "blue", "palette": {"trim": "#123456"}})");
    auto d = SkeletonData::Load("skeletons/hero");
    ASSERT_NE(d, nullptr);
    Skeleton sk(d);
    EXPECT_EQ(sk.skinName(), "blue");
    // The blue skin has no trim, so without the file's own palette this would be the default
    // skin's green.
    EXPECT_EQ(sk.PaletteColor("trim"), Color::RGB(0x12, 0x34, 0x56));
    EXPECT_NE(d->FindAnimation("swing"), nullptr);

    // A file that names itself as its rig has to end in a logged failure and a null result, not in
    // endless loading.
    Write("loop.json", R"({"rig": "skeletons/loop"})");
    LogCapture log;
    EXPECT_EQ(SkeletonData::Load("skeletons/loop"), nullptr);
    EXPECT_TRUE(log.Has("loop.json"));
}

TEST_F(AnimFiles, BrokenFilesAreLoggedWithTheirPathAndGiveNothing) {
    Json good = Json::parse(kRig);
    // Copies the good rig, applies one edit and returns the text, so each case is wrong in a
    // single way and the message can be traced to it.
    auto with = [&](auto edit) {
        Json j = good;
        edit(j);
        return j.dump();
    };
    // reason is a piece of the message that the load is expected to log for that file.
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty.json", "", "not valid JSON"},
        {"truncated.json", std::string(kRig).substr(0, 200), "not valid JSON"},
        {"array.json", "[1, 2]", "not a JSON object"},
        {"nobones.json", with([](Json& j) { j["bones"] = Json::array(); }), "no bones"},
        {"parent.json", with([](Json& j) { j["bones"][1]["parent"] = "ghost"; }), "parent 'ghost'"},
        {"twice.json", with([](Json& j) { j["bones"][1]["name"] = "root"; }), "defined twice"},
        {"slotbone.json", with([](Json& j) { j["slots"][0]["bone"] = "ghost"; }), "no such bone"},
        {"colour.json", with([](Json& j) { j["skins"]["default"]["palette"]["main"] = "#zz0000"; }), "not a colour"},
        {"shape.json", with([](Json& j) { j["skins"]["default"]["shapes"]["back"]["type"] = "star"; }), "star"},
        {"poly.json", with([](Json& j) { j["skins"]["blue"]["shapes"]["front"]["points"] = {0, 0, 1}; }), "odd"},
        {"curve.json", with([](Json& j) { j["animations"]["swing"]["bones"]["arm"]["rotate"][0]["curve"] = "wobbly"; }),
         "unknown curve"},
        {"event.json", with([](Json& j) { j["animations"]["swing"]["events"][0].erase("name"); }), "no name"},
        {"deep.json", std::string(100, '[') + std::string(100, ']'), "nests deeper than 64 levels"},
        {"hugepoly.json", with([](Json& j) { j["skins"]["blue"]["shapes"]["front"]["points"][2] = 1e30; }),
         "polygon coordinate is outside"},
    };
    for (auto& c : cases) {
        Write(c.file, c.text);
        // A new capture for every case, so a message from an earlier file cannot satisfy the
        // checks. The path here includes the extension, which Load accepts too.
        LogCapture log;
        std::string path = std::string("skeletons/") + c.file;
        EXPECT_EQ(SkeletonData::Load(path), nullptr) << c.file;
        // The message has to give the full path on disk, so whoever reads the log can find the
        // file.
        EXPECT_TRUE(log.Has((dir_ / "skeletons" / c.file).string())) << c.file;
        EXPECT_TRUE(log.Has(c.reason)) << c.file << ": " << (log.lines.empty() ? "" : log.lines.back());
    }
    LogCapture log;
    EXPECT_EQ(SkeletonData::Load("skeletons/absent"), nullptr);
    EXPECT_TRUE(log.Has("absent.json"));
    EXPECT_EQ(SkeletonData::Load(""), nullptr);
}

// A number of the wrong type, NaN, infinite or out of its range is logged with the file and the
// key's path and keeps its default; the rest of the skeleton loads.
TEST(AnimData, BadNumbersAreLoggedAndTakeTheirDefaults) {
    Json good = Json::parse(kRig);
    struct Case {
        const char* file;
        std::function<void(Json&)> edit;
        // The start of the message after the file name: the path of the key inside the JSON, then
        // the value that was refused.
        const char* key;
        // Tells whether the field fell back to its default: 0 for positions, times and durations,
        // 1 for a scale, 0.1 for a radius, true for visible.
        std::function<bool(const SkeletonData&)> defaulted;
    } cases[] = {
        {"text.json", [](Json& j) { j["bones"][1]["x"] = "far"; }, "'bones[1].x' is far, not a number",
         [](const SkeletonData& d) { return d.bones[1].x == 0; }},
        {"huge.json", [](Json& j) { j["bones"][1]["y"] = 1e30; }, "'bones[1].y' is 1e+30, outside",
         [](const SkeletonData& d) { return d.bones[1].y == 0; }},
        {"inf.json", [](Json& j) { j["bones"][1]["scaleX"] = std::numeric_limits<double>::infinity(); },
         "'bones[1].scaleX'", [](const SkeletonData& d) { return d.bones[1].scaleX == 1; }},
        {"negative.json", [](Json& j) { j["skins"]["default"]["shapes"]["front"]["radius"] = -3; },
         "'skins.default.shapes.front.radius' is -3, outside",
         [](const SkeletonData& d) { return d.skins[0].shapes.at(1)[0].radius == 0.1f; }},
        {"time.json", [](Json& j) { j["animations"]["swing"]["bones"]["arm"]["rotate"][1]["time"] = -1; },
         "'animations.swing.bones.arm.rotate[1].time' is -1",
         [](const SkeletonData& d) { return d.FindAnimation("swing")->bones[0].rotate[0].time == 0; }},
        {"duration.json", [](Json& j) { j["animations"]["short"]["duration"] = 1e9; },
         "'animations.short.duration'", [](const SkeletonData& d) { return d.FindAnimation("short")->duration == 0; }},
        {"nan.json", [](Json& j) { j["animations"]["swing"]["bones"]["arm"]["rotate"][0]["value"] = std::nan(""); },
         "'animations.swing.bones.arm.rotate[0].value' is",
         [](const SkeletonData& d) { return d.FindAnimation("swing")->bones[0].rotate[0].value == 0; }},
        {"flag.json", [](Json& j) { j["slots"][1]["visible"] = 3; }, "'slots[1].visible' is 3, not true or false",
         [](const SkeletonData& d) { return d.slots[1].visible; }},
    };
    for (auto& c : cases) {
        Json j = good;
        c.edit(j);
        LogCapture log;
        // Loaded from the Json value and not through a file, because JSON text has no way to write
        // the infinity and NaN that two of the cases need.
        auto d = SkeletonData::FromJson(j, c.file);
        // Unlike the broken files above, a bad number must not cost the whole skeleton.
        ASSERT_NE(d, nullptr) << c.file;
        EXPECT_TRUE(c.defaulted(*d)) << c.file;
        EXPECT_TRUE(log.Has(std::string(c.file) + ": " + c.key)) << c.file << ": "
                                                                 << (log.lines.empty() ? "" : log.lines.back());
    }
}

TEST_F(AnimFiles, UnknownNamesInsideAnimationsAreSkippedWithAWarning) {
    Json j = Json::parse(kRig);
    // A track for a bone the rig lacks, and below it a shape for a slot it lacks. Both are left
    // out with a warning, whereas a slot that names a missing bone makes the load fail.
    j["animations"]["swing"]["bones"]["ghost"] = {{"rotate", Json::array()}};
    j["skins"]["default"]["shapes"]["ghostSlot"] = {{"type", "circle"}};
    Write("lenient.json", j.dump());
    LogCapture log;
    auto d = SkeletonData::Load("skeletons/lenient");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(log.Has("no such bone, skipped"));
    EXPECT_TRUE(log.Has("ghostSlot"));
    // Only the arm's track is left, so the skipped entry leaves no empty place in the list.
    EXPECT_EQ(d->FindAnimation("swing")->bones.size(), 1u);
}
