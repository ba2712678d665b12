/*
 * Steps a World at a fixed 1/60 s and checks easing curves, single tweens and tween sets through
 * the transforms, setters and callbacks they drive. A test starts a tween through the Tweens
 * module, runs some frames, then compares the object with the value expected at that time. The
 * tween set tests build a list of steps on a component and play it on enable or by Restart.
 * Mid-run checks mostly use a tolerance, while end values are mostly compared exactly, because a
 * finished tween must land on its target itself.
 */
#include "engine/fx/tween_set.h"
#include "engine/fx/tweens.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ae;

namespace {

// Run turns a time into a whole number of these steps, rounding to the nearest: 0.1 s is 6 frames
// even if the division lands just below 6, where plain truncation would lose one.
constexpr float kDt = 1.f / 60;

class TweenTest : public ::testing::Test {
protected:
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Runs frames until `seconds` of game time have passed.
    void Run(float seconds) { Steps(static_cast<int>(seconds / kDt + 0.5f)); }

    // Must stay declared before tw and body: members are initialised in order of declaration, and
    // both of those initialisers use world.
    World world;
    Tweens& tw = world.Module<Tweens>();
    GameObject* body = world.CreateObject("body");
};

// Compares per axis, so each of x and y may be off by eps on its own.
void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on OutBounce being the last enumerator. A curve added after it would not be
    // tested until this bound is moved.
    for (int i = 0; i <= static_cast<int>(Ease::OutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        // Exact comparison on purpose: a curve that ends at 0.99999 would leave a tween just short
        // of its target.
        EXPECT_EQ(EaseValue(e, 0), 0.f);
        EXPECT_EQ(EaseValue(e, 1), 1.f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.f);  // clamped
        EXPECT_EQ(EaseValue(e, 2.f), 1.f);
    }
}

TEST(Easing, CurvesHaveTheirShape) {
    struct Case {
        Ease e;
        float t, want;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},  {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
    };
    // The wanted values follow from the curve formulas: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and
    // InCubic is 0.5^3 = 0.125. The streamed number tells which curve failed.
    for (auto& c : cases) EXPECT_NEAR(EaseValue(c.e, c.t), c.want, 1e-5f) << static_cast<int>(c.e);
    // OutBack overshoots before settling; InBack dips below zero first.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f);
}

TEST_F(TweenTest, MoveReachesItsTargetOnTheEasedPath) {
    body->transform()->SetPosition({1, 1});
    // After 15 of the 30 frames a linear move has covered half of (6, 3), which puts the body at
    // (1 + 3, 1 + 1.5) = (4, 2.5).
    tw.MoveTo(body->transform(), {7, 4}, 0.5f, Ease::Linear);
    Run(0.25f);
    ExpectNear(body->transform()->position(), {4, 2.5f}, 1e-3f);
    Run(0.25f);
    EXPECT_EQ(body->transform()->position(), Vec2(7, 4));
    // The count is already zero on the frame that reaches the target; no extra step is needed to
    // drop a finished tween.
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenTest, MoveToIsInWorldSpaceAndLocalMoveInTheParents) {
    GameObject* parent = world.CreateObject("parent");
    parent->transform()->SetPosition({10, 0});
    GameObject* a = world.CreateObject("a", parent);
    GameObject* b = world.CreateObject("b", parent);
    // With the parent at x = 10, world (2, 2) means a local x of -8 for a, while local (2, 2) puts
    // b at world x = 12. The same numbers therefore tell the two calls apart.
    tw.MoveTo(a->transform(), {2, 2}, 0.1f);
    tw.LocalMoveTo(b->transform(), {2, 2}, 0.1f);
    Run(0.2f);
    EXPECT_EQ(a->transform()->position(), Vec2(2, 2));
    EXPECT_EQ(b->transform()->position(), Vec2(12, 2));
}

TEST_F(TweenTest, RotateTakesTheShortWayAndScaleReachesItsTarget) {
    body->transform()->SetRotation(170);
    tw.RotateTo(body->transform(), -170, 0.2f, Ease::Linear);
    // Rotation and scale are tweened together with different durations, so one ending first must
    // not disturb the other.
    tw.ScaleTo(body->transform(), {24.5f, 24.5f}, 0.15f);
    Run(0.1f);
    // Half way from 170 to 190 (= -170), not back through 0.
    EXPECT_NEAR(body->transform()->rotation(), 180.f, 0.5f);
    Run(0.1f);
    // The path runs up to 190, but the finished rotation must read as the angle that was asked
    // for, -170.
    EXPECT_EQ(body->transform()->rotation(), -170.f);
    EXPECT_EQ(body->transform()->localScale, Vec2(24.5f, 24.5f));
}

TEST_F(TweenTest, CompletionRunsOnceAfterTheFinalValue) {
    std::vector<Vec2> seen;
    // The callback records the position at the moment it is called, so seeing (3, 0) proves the
    // final value was written first. The run goes on for 0.4 s after the end to expose a repeated
    // call.
    tw.MoveTo(body->transform(), {3, 0}, 0.1f).OnComplete([&] { seen.push_back(body->transform()->position()); });
    Run(0.5f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], Vec2(3, 0));
}

TEST_F(TweenTest, KillStopsEveryTweenOnTheObjectWithoutCompleting) {
    GameObject* other = world.CreateObject("other");
    int completions = 0;
    tw.MoveTo(body->transform(), {10, 0}, 1, Ease::Linear).OnComplete([&] { ++completions; });
    tw.ScaleTo(body->transform(), {2, 2}, 1).OnComplete([&] { ++completions; });
    tw.MoveTo(other->transform(), {5, 0}, 1, Ease::Linear);
    Run(0.5f);
    // Both values are read in mid-tween, before the kill, so any later write by a surviving tween
    // shows up as a difference.
    Vec2 stopped = body->transform()->position();
    Vec2 scale = body->transform()->localScale;

    // Kill returns how many tweens it ended: the move and the scale on body, but not the move on
    // other.
    EXPECT_EQ(tw.Kill(body->transform()), 2);
    Run(1);
    EXPECT_EQ(body->transform()->position(), stopped);  // stays where the tween left it
    EXPECT_EQ(body->transform()->localScale, scale);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other->transform()->position(), Vec2(5, 0));  // other objects carry on
    EXPECT_EQ(tw.Kill(body->transform()), 0);               // nothing left to kill
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCompletion) {
    int completions = 0;
    Tween t = tw.MoveTo(body->transform(), {10, 0}, 1).OnComplete([&] { ++completions; });
    Run(0.2f);
    // Killed through the game object although the tween was made on its transform. The jump to the
    // end and the completion both happen inside this call, since no frame runs before the checks.
    tw.Kill(body, true);
    EXPECT_EQ(body->transform()->position(), Vec2(10, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.active());
    t.Kill(true);  // a second kill through the handle does nothing
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillOnAnObjectIncludesFloatTweensOfItsComponents) {
    struct Panel : Behaviour {
        float alpha = 0;
    };
    auto* panel = body->AddComponent<Panel>();
    // The tween belongs to the component, not to the transform. Counting on the object finds it
    // along with the move, giving 2, while counting on the panel finds just this one.
    tw.FloatTo(panel, 0, 1, 1, [panel](float v) { panel->alpha = v; });
    tw.MoveTo(body->transform(), {1, 0}, 1);
    EXPECT_EQ(tw.CountOn(body), 2);
    EXPECT_EQ(tw.CountOn(panel), 1);
    EXPECT_EQ(tw.Kill(body), 2);
    EXPECT_FALSE(tw.IsTweening(body));
}

TEST_F(TweenTest, ATweenOnADestroyedObjectEndsSilently) {
    int completions = 0;
    Tween t = tw.MoveTo(body->transform(), {10, 0}, 0.5f).OnComplete([&] { ++completions; });
    Run(0.1f);
    // The tween still has 0.4 s to go here. Running a full second takes it well past its planned
    // end, where a tween that ignored the loss of its object would complete.
    world.Destroy(body);
    Run(1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(tw.ActiveCount(), 0u);
    t.Kill(true);  // harmless on a tween whose object is gone
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, FloatTweenEndsWithItsOwner) {
    struct Bar : Behaviour {
        float fill = 0;
    };
    auto* bar = body->AddComponent<Bar>();
    float last = -1;
    // The setter writes to a local and not to the bar, so a stray call after the bar is destroyed
    // would show as a changed number instead of touching a dead component.
    tw.FloatTo(bar, 0, 1, 1, [&last](float v) { last = v; }, Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(last, 0.5f, 0.02f);
    world.DestroyImmediate(bar);
    // Read after the destruction, so the comparison below covers the frames that follow it.
    float before = last;
    Run(1);
    EXPECT_EQ(last, before);
}

TEST_F(TweenTest, APositionSetMidTweenIsCarriedOnToTheEndPoint) {
    // A rush: the tween runs from the start toward a point one unit short of the opponent; half
    // way through, code places the body on the opponent and the tween carries it on.
    body->transform()->SetPosition({0, 0});
    // Six frames of 1.5 units each. After three the body is at 4.5; the step after the outside
    // change writes the fourth point, 6, because the position comes from the tween's start and end
    // and not from where the body stands.
    tw.MoveTo(body->transform(), {9, 0}, 0.1f, Ease::Linear);
    Run(0.05f);
    body->transform()->SetPosition({10, 0});
    world.Step(kDt);
    Vec2 p = body->transform()->position();
    EXPECT_LT(p.x, 9.f);  // back on the tween's path, not left on the opponent
    EXPECT_GT(p.x, 4.5f);
    Run(0.1f);
    EXPECT_EQ(body->transform()->position(), Vec2(9, 0));
}

TEST_F(TweenTest, ScaledTweensHoldAtTimeScaleZeroAndUnscaledOnesRun) {
    GameObject* ui = world.CreateObject("ui");
    tw.MoveTo(body->transform(), {1, 0}, 0.5f, Ease::Linear);
    // SetUnscaled applies to this tween alone; the move on body keeps following the time scale.
    tw.ScaleTo(ui->transform(), {2, 2}, 0.5f, Ease::Linear).SetUnscaled();
    Run(0.1f);
    Vec2 held = body->transform()->position();
    Time::SetTimeScale(0);
    Run(1);
    EXPECT_EQ(body->transform()->position(), held);
    EXPECT_EQ(ui->transform()->localScale, Vec2(2, 2));
    // Time must flow again for the move to finish: it used 0.1 s before the stop and still needs
    // 0.4 s.
    Time::SetTimeScale(1);
    Run(1);
    EXPECT_EQ(body->transform()->position(), Vec2(1, 0));
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheObjectIsWhenItBegins) {
    tw.MoveTo(body->transform(), {10, 0}, 0.2f, Ease::Linear).SetDelay(0.3f);
    Run(0.1f);
    EXPECT_EQ(body->transform()->position(), Vec2(0, 0));
    // Moved while the delay is still running. Had the start been captured when MoveTo was called,
    // the tween would begin at 0 instead of 6.
    body->transform()->SetPosition({6, 0});
    Run(0.2f);  // begins now, from x = 6
    Run(0.1f);
    // Half of the 0.2 s has passed, so x is 6 + 4 / 2 = 8. One frame moves it by 4 / 12, about
    // 0.33, so the tolerance allows the start to be a frame early or late.
    EXPECT_NEAR(body->transform()->position().x, 8.f, 0.4f);
    Run(0.2f);
    EXPECT_EQ(body->transform()->position(), Vec2(10, 0));
}

TEST_F(TweenTest, CompletionsMayStartAndKillTweens) {
    GameObject* other = world.CreateObject("other");
    tw.MoveTo(other->transform(), {100, 0}, 5);
    // This callback kills one tween and starts another while a world step is in progress, so the
    // tween list must stand being changed during its own update.
    tw.MoveTo(body->transform(), {1, 0}, 0.1f).OnComplete([&] {
        tw.Kill(other);
        tw.MoveTo(body->transform(), {1, 5}, 0.1f);
    });
    // Leaves time for both moves on body, 0.1 s each: first to (1, 0), then on to (1, 5).
    Run(0.5f);
    EXPECT_EQ(body->transform()->position(), Vec2(1, 5));
    EXPECT_FALSE(tw.IsTweening(other));
}

// ---- tween sets

namespace {

// Builds on the tween fixture and adds a panel with a two-step set. Call MakePopIn before using
// Title or panel, since panel is null until then.
class TweenSetTest : public TweenTest {
protected:
    // A panel's pop-in: the box grows from nothing, then its title slides in.
    TweenSet* MakePopIn(bool playOnEnable) {
        panel = world.CreateObject("panel");
        GameObject* title = world.CreateObject("Title", panel);
        title->transform()->localPosition = {0, 3};
        // The set is filled inside the init callback because with playOnEnable it is expected to
        // be playing by the time this call returns. Steps added afterwards would miss that first
        // play.
        return panel->AddComponentInit<TweenSet>([&](TweenSet& s) {
            s.playOnEnable = playOnEnable;
            TweenStep grow;
            grow.kind = TweenKind::Scale;
            // An explicit start value. The slide step has none, so it starts from where the title
            // stands, (0, 3).
            grow.hasFrom = true;
            grow.from = {0, 0};
            grow.to = {1, 1};
            grow.duration = 0.2f;
            grow.ease = Ease::Linear;
            TweenStep slide;
            slide.kind = TweenKind::LocalMove;
            // Names the child to act on, looked up from the object holding the set. The grow step
            // leaves path unset and acts on the panel itself.
            slide.path = "Title";
            slide.to = {0, 1};
            slide.duration = 0.2f;
            slide.ease = Ease::Linear;
            s.steps = {grow, slide};
            s.onComplete = [this] { ++completions; };
        });
    }
    Transform* Title() { return panel->transform()->Find("Title"); }

    GameObject* panel = nullptr;
    int completions = 0;
};

}  // namespace

TEST_F(TweenSetTest, PlaysItsStepsInSequenceOnEnable) {
    TweenSet* set = MakePopIn(true);
    EXPECT_TRUE(set->IsPlaying());
    // The two steps follow each other, so their durations add up: 0.2 + 0.2.
    EXPECT_FLOAT_EQ(set->Duration(), 0.4f);
    // No frame has run yet: starting the set applies the first step's start value at once, so the
    // panel is never seen at full size.
    EXPECT_EQ(panel->transform()->localScale, Vec2(0, 0));
    Run(0.1f);
    ExpectNear(panel->transform()->localScale, {0.5f, 0.5f}, 0.02f);
    EXPECT_EQ(Title()->localPosition, Vec2(0, 3));  // the slide waits for the growth
    // Now 0.3 s in: the growth is over and the slide is half way from y = 3 to y = 1, which is 2.
    Run(0.2f);
    EXPECT_EQ(panel->transform()->localScale, Vec2(1, 1));
    EXPECT_NEAR(Title()->localPosition.y, 2.f, 0.1f);
    Run(0.2f);
    EXPECT_EQ(Title()->localPosition, Vec2(0, 1));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(set->IsPlaying());
}

TEST_F(TweenSetTest, RestartGoesBackToTheStartValuesAndPlaysAgain) {
    TweenSet* set = MakePopIn(false);
    EXPECT_FALSE(set->IsPlaying());
    set->Restart();
    Run(0.3f);  // grown, title half way
    // Both steps must go back, the title too, although its step has no explicit start. The set has
    // to remember where the title stood on the first play rather than read its half-way position
    // now.
    set->Restart();
    EXPECT_EQ(panel->transform()->localScale, Vec2(0, 0));
    EXPECT_EQ(Title()->localPosition, Vec2(0, 3));
    // Still inside the growth. A slide left over from the interrupted run would move the title
    // here.
    Run(0.15f);
    EXPECT_EQ(Title()->localPosition, Vec2(0, 3));
    Run(0.3f);
    EXPECT_EQ(Title()->localPosition, Vec2(0, 1));
    EXPECT_EQ(completions, 1);  // the interrupted run never completes

    set->Restart();  // after completing, it runs once more from the start
    EXPECT_EQ(Title()->localPosition, Vec2(0, 3));
    Run(0.5f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenSetTest, StepsAddedAfterTheFirstPlayJoinTheNextRestart) {
    TweenSet* set = MakePopIn(false);
    set->Restart();
    Run(0.5f);
    TweenStep spin;
    spin.kind = TweenKind::Rotate;
    // A rotation step takes its angle from x.
    spin.to = {90, 0};
    spin.duration = 0.1f;
    spin.ease = Ease::Linear;
    set->steps.push_back(spin);
    // The three steps now last 0.2 + 0.2 + 0.1 = 0.5 s, which the 0.6 s run below covers.
    set->Restart();
    EXPECT_EQ(Title()->localPosition, Vec2(0, 3));  // earlier steps keep their first start values
    Run(0.6f);
    EXPECT_NEAR(panel->transform()->rotation(), 90.f, 0.01f);
    EXPECT_EQ(completions, 2);
    set->steps.pop_back();  // a shorter list plays what is left
    set->Restart();
    Run(0.5f);
    EXPECT_EQ(completions, 3);
}

TEST_F(TweenSetTest, DisablingStopsItAndEnablingPlaysItFromTheStart) {
    TweenSet* set = MakePopIn(true);
    Run(0.1f);
    // Stopped half way through the growth. The second of frames that follows would be enough to
    // complete the set if it were merely hidden.
    panel->SetActive(false);
    EXPECT_FALSE(set->IsPlaying());
    Run(1);
    EXPECT_EQ(completions, 0);
    panel->SetActive(true);
    EXPECT_EQ(panel->transform()->localScale, Vec2(0, 0));
    Run(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSetTest, UnscaledSetRunsWhileTheGameIsPaused) {
    TweenSet* set = MakePopIn(false);
    // Set before the first play, which is why the set is made with playOnEnable off.
    set->unscaled = true;
    Time::SetTimeScale(0);
    set->Restart();
    Run(0.5f);
    EXPECT_EQ(completions, 1);
    // The scale is set by a static call and not on this world, so the test puts it back itself.
    Time::SetTimeScale(1);
}

TEST_F(TweenSetTest, JoinedStepsRunTogetherAndAFloatStepWritesThroughItsSetter) {
    struct Group : Behaviour {
        float alpha = 1;
    };
    GameObject* label = world.CreateObject("label");
    label->AddComponent<Group>();
    auto* set = label->AddComponentInit<TweenSet>([](TweenSet& s) {
        s.playOnEnable = false;
        TweenStep fade;
        fade.kind = TweenKind::Float;
        fade.hasFrom = true;
        fade.from = {0, 0};
        fade.to = {1, 0};
        fade.duration = 0.2f;
        fade.ease = Ease::Linear;
        // The setter is handed the object and looks up the component there, so it depends on no
        // captured pointer.
        fade.apply = [](GameObject& g, float v) { g.GetComponent<Group>()->alpha = v; };
        TweenStep grow;
        grow.kind = TweenKind::Scale;
        grow.hasFrom = true;
        grow.from = {0.5f, 0.5f};
        grow.to = {1, 1};
        grow.duration = 0.2f;
        // Starts this step together with the fade, so the whole set lasts 0.2 s and not 0.4 s.
        grow.withPrevious = true;
        s.steps = {fade, grow};
    });
    EXPECT_FLOAT_EQ(set->Duration(), 0.2f);
    set->Restart();
    // Alpha began at 1, so reading 0 before any frame shows that Restart already sent the start
    // value through the setter.
    EXPECT_EQ(label->GetComponent<Group>()->alpha, 0.f);
    Run(0.1f);
    EXPECT_NEAR(label->GetComponent<Group>()->alpha, 0.5f, 0.02f);
    // Just a lower bound, because the grow step keeps the default ease and its half-way value is
    // not fixed here.
    EXPECT_GT(label->transform()->localScale.x, 0.5f);
    Run(0.15f);
    EXPECT_EQ(label->GetComponent<Group>()->alpha, 1.f);
    EXPECT_EQ(label->transform()->localScale, Vec2(1, 1));
}

TEST_F(TweenSetTest, AStepOnAMissingChildIsLoggedAndLeftOut) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](const LogEntry& e) { lines.push_back(e.text); });
    GameObject* box = world.CreateObject("box");
    auto* set = box->AddComponentInit<TweenSet>([](TweenSet& s) {
        s.playOnEnable = false;
        TweenStep a;
        a.path = "Nope";
        // Neither step sets a kind; the scale check below relies on Scale being the default.
        a.to = {2, 2};
        TweenStep b;
        b.to = {3, 3};
        b.duration = 0.1f;
        s.steps = {a, b};
    });
    set->Restart();
    Run(0.6f);
    // The sink writes into a local vector, so it must go before the test returns. It is removed
    // ahead of the ASSERT, which would leave the function early on failure.
    Log::RemoveSink(sink);
    EXPECT_EQ(box->transform()->localScale, Vec2(3, 3));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Nope"), std::string::npos);
}

TEST_F(TweenSetTest, ACopyOfATemplateTweensItsOwnChildren) {
    MakePopIn(false);
    GameObject* copy = world.Instantiate(panel, Vec2{5, 0}, 0);
    // ASSERT and not EXPECT, because the lines below dereference the pointer.
    ASSERT_TRUE(copy);
    auto* set = copy->GetComponent<TweenSet>();
    ASSERT_TRUE(set);
    set->Restart();
    Run(0.3f);
    Transform* title = copy->transform()->Find("Title");
    EXPECT_NEAR(title->localPosition.y, 2.f, 0.1f);
    EXPECT_EQ(Title()->localPosition, Vec2(0, 3));  // the template's child stays put
    Run(0.2f);
    EXPECT_EQ(title->localPosition, Vec2(0, 1));
    EXPECT_EQ(completions, 1);  // the copy shares the template's completion
}
