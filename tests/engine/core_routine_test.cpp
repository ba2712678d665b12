// Timed routines: when steps run, how they stop, and owners that vanish under them.
#include <functional>
#include <memory>

#include "core_support.h"
#include "engine/core/time.h"

using namespace ae;
using coretest::LogCapture;

namespace {

// A component that starts whatever routine a test hands it.
struct Host : Behaviour {};

// Adds the making of hosts to WorldTest, whose Frames helper steps the world by 0.1 s unless told
// otherwise. The frame counts expected below rest on that step.
class Routines : public coretest::WorldTest {
protected:
    Host* NewHost(const std::string& name = "host", GameObject* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Host>();
    }
};

// Counts the steps it has run; frame numbers of each step are kept.
struct Steps {
    // One entry per Mark, holding the frame number at that moment. Tests compare differences
    // between entries, so it does not matter in which frame a routine was started.
    std::vector<std::uint64_t> frames;
    int count() const { return static_cast<int>(frames.size()); }
    void Mark() { frames.push_back(Time::frameCount()); }
};

// Marks once before the wait and once after it, so a count of 1 means still waiting and 2 means
// finished. The Steps object is held by reference and must live as long as the routine can resume;
// the wait is a copy kept with the routine.
Routine Waiter(Steps& s, WaitSeconds w) {
    s.Mark();
    co_await w;
    s.Mark();
}

// Has no end of its own: only a stop or the loss of its owner ends it. With a wait of 0.1 s and
// frames of 0.1 s it has n + 1 marks after n frames, the extra one coming from the start itself.
Routine Looper(Steps& s, float wait) {
    for (;;) {
        s.Mark();
        co_await Wait(wait);
    }
}

TEST_F(Routines, FirstStepRunsBeforeStartReturns) {
    Steps s;
    RoutineHandle h = NewHost()->StartCoroutine(Waiter(s, Wait(1)));
    // The body has run up to its first co_await inside StartCoroutine, with no frame stepped.
    EXPECT_EQ(s.count(), 1);
    EXPECT_TRUE(h.running());
}

TEST_F(Routines, RoutineWithoutWaitFinishesInsideStart) {
    int n = 0;
    // State comes in as parameters, not captures. A coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object and would dangle if that object went before
    // the routine resumed.
    auto body = [](int& n) -> Routine {
        ++n;
        co_return;
    };
    RoutineHandle h = NewHost()->StartCoroutine(body(n));
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(h.running());
    // A routine that ends inside the start must not stay in the world's count either.
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

// ---- when a wait resumes

struct WaitCase {
    const char* name;
    float dt;
    WaitSeconds wait;
    // Set before the routine starts. Wait counts scaled seconds, so 0.5 makes a 0.1 s frame worth
    // 0.05 s and 0 stops it; WaitRealtime ignores the scale.
    float timeScale;
    int frame;  // frames after the start in which the second step runs
};

class WaitFrames : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitFrames, ResumesInTheFirstFrameAfterTheWait) {
    const auto& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    // The number of frames waited has to be the same for both kinds of start. A start in the
    // middle of a frame must not have that frame's time counted towards its wait.
    for (bool insideFrame : {false, true}) {
        SCOPED_TRACE(insideFrame ? "started inside a frame" : "started between frames");
        Steps s;
        Host* h = NewHost();
        if (insideFrame) {
            // Started from a routine step, in the middle of a frame.
            struct Go {
                // A local struct with a static function, since a function cannot be defined inside
                // another. NextFrame puts the inner StartCoroutine inside world.Step, which is the
                // case under test.
                static Routine Later(Host* h, Steps& s, WaitSeconds w) {
                    co_await NextFrame();
                    h->StartCoroutine(Waiter(s, w));
                }
            };
            h->StartCoroutine(Go::Later(h, s, c.wait));
            // One step takes Later past NextFrame, so Waiter has made its first mark when the step
            // returns. Both branches thus reach the check below with one mark.
            world.Step(c.dt);
        } else {
            h->StartCoroutine(Waiter(s, c.wait));
        }
        ASSERT_EQ(s.count(), 1);
        std::uint64_t start = s.frames[0];
        // Three frames more than expected, so that a routine resuming slightly late is reported
        // with its real frame distance instead of just a missing mark.
        for (int i = 0; i < c.frame + 3; ++i) world.Step(c.dt);
        ASSERT_EQ(s.count(), 2);
        EXPECT_EQ(s.frames[1] - start, static_cast<std::uint64_t>(c.frame));
    }
}

// A wait ends in the first frame at or after its time: 0.25 s at 0.1 s frames falls between the
// second and third, so 3. Waits of 0.3 s and 0.5 s end right on a frame, and rounding in the
// summed float times must not cost another one. Half speed turns 5 frames into 10. Zero and
// negative waits still take one frame, even while paused. The case names become part of the test
// names, so they use letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitFrames,
    ::testing::Values(WaitCase{"HalfSecondAtTenthFrames", 0.1f, Wait(0.5f), 1, 5},
                      WaitCase{"HalfSecondAt60Fps", 1.f / 60, Wait(0.5f), 1, 30},
                      WaitCase{"QuarterRoundsUp", 0.1f, Wait(0.25f), 1, 3},
                      WaitCase{"ThreeTenths", 0.1f, Wait(0.3f), 1, 3},
                      WaitCase{"HalfSpeed", 0.1f, Wait(0.5f), 0.5f, 10},
                      WaitCase{"Zero", 0.1f, Wait(0), 1, 1},
                      WaitCase{"Negative", 0.1f, Wait(-1), 1, 1},
                      WaitCase{"NextFrame", 1.f / 60, NextFrame(), 1, 1},
                      WaitCase{"ZeroWhilePaused", 0.1f, Wait(0), 0, 1},
                      WaitCase{"RealtimeWhilePaused", 0.1f, WaitRealtime(0.5f), 0, 5},
                      WaitCase{"RealtimeAtDoubleSpeed", 1.f / 60, WaitRealtime(0.5f), 2, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// The time already waited survives the pause: 3 frames give 0.3 s, the 50 paused frames add
// nothing, the next frame makes 0.4 s and the one after reaches 0.5 s.
TEST_F(Routines, ScaledWaitIsFrozenWhileTimeScaleIsZero) {
    Steps s;
    NewHost()->StartCoroutine(Waiter(s, Wait(0.5f)));
    Frames(3);
    Time::SetTimeScale(0);
    Frames(50);
    EXPECT_EQ(s.count(), 1);
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(s.count(), 1);
    Frames(1);
    EXPECT_EQ(s.count(), 2);
}

TEST_F(Routines, WaitUntilChecksFromTheNextFrame) {
    bool flag = true;
    Steps s;
    auto body = [](Steps& s, bool& flag) -> Routine {
        s.Mark();
        co_await WaitUntil([&] { return flag; });  // already true: no suspension
        s.Mark();
        // Cleared before the second wait, which therefore suspends. The first two marks have both
        // been made inside StartCoroutine by then.
        flag = false;
        co_await WaitUntil([&] { return flag; });
        s.Mark();
    };
    NewHost()->StartCoroutine(body(s, flag));
    EXPECT_EQ(s.count(), 2);
    Frames(3);
    EXPECT_EQ(s.count(), 2);
    // Setting the flag resumes nothing by itself; the condition is looked at again when the next
    // frame runs.
    flag = true;
    Frames(1);
    EXPECT_EQ(s.count(), 3);
}

// ---- stopping

TEST_F(Routines, StopByHandleBetweenStepsUndoesNothing) {
    int value = 0;
    // The use count shows whether the routine's frame still exists: one reference is held here and
    // one by the parameter copy inside the routine, so 2 means alive and 1 means freed.
    auto freed = std::make_shared<int>(0);
    auto body = [](int& v, std::shared_ptr<int>) -> Routine {
        v = 1;
        co_await Wait(0.1f);
        v = 2;
        co_await Wait(0.1f);
        v = 3;
    };
    Host* h = NewHost();
    RoutineHandle r = h->StartCoroutine(body(value, freed));
    // One 0.1 s frame ends the first wait and leaves the routine suspended in the second, with
    // value at 2.
    Frames(1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(freed.use_count(), 2);
    // Takes effect at once: the frame is freed before Stop returns, without a world step in
    // between.
    r.Stop();
    EXPECT_FALSE(r.running());
    EXPECT_EQ(value, 2);
    EXPECT_EQ(freed.use_count(), 1) << "a stopped routine is freed";
    Frames(5);
    EXPECT_EQ(value, 2);
    r.Stop();  // stopping twice does nothing
    h->StopCoroutine(r);
}

TEST_F(Routines, EmptyAndFinishedHandlesStopNothing) {
    RoutineHandle empty;
    empty.Stop();
    EXPECT_FALSE(empty.running());

    Steps s, other;
    Host* h = NewHost();
    RoutineHandle done = h->StartCoroutine(Waiter(s, Wait(0)));
    // A routine that goes on running beside the finished one. A stale handle must not come to mean
    // this one, even after the finished routine's state is gone.
    h->StartCoroutine(Looper(other, 0.1f));
    Frames(1);
    EXPECT_FALSE(done.running());
    done.Stop();
    Frames(5);  // long after its state was dropped
    done.Stop();
    h->StopCoroutine(done);
    // One mark in the start, one in the first frame and five in the later frames make 7.
    EXPECT_EQ(other.count(), 7) << "the other routine was not touched";
}

// Both hosts sit on the same object, so the stop has to go by component, not by object. The
// stopped loops keep the mark from their start; the third has that one plus three frames, 4.
TEST_F(Routines, StopAllCoroutinesStopsOnlyThisComponent) {
    Steps a, b, c;
    GameObject* go = GameObject::Create("go");
    Host* h1 = go->AddComponent<Host>();
    Host* h2 = go->AddComponent<Host>();
    h1->StartCoroutine(Looper(a, 0.1f));
    h1->StartCoroutine(Looper(b, 0.1f));
    h2->StartCoroutine(Looper(c, 0.1f));
    h1->StopAllCoroutines();
    Frames(3);
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(b.count(), 1);
    EXPECT_EQ(c.count(), 4);
}

TEST_F(Routines, StopFromInsideItsOwnStep) {
    int after = 0;
    // The handle comes in by reference because it does not exist yet when the routine is created;
    // StartCoroutine returns it only after the first step.
    auto body = [](RoutineHandle& self, int& after) -> Routine {
        // Puts the Stop into a later step, when the caller has assigned self. In the first step
        // the handle would still be empty and Stop would do nothing.
        co_await NextFrame();
        self.Stop();
        ++after;  // the rest of this step still runs
        co_await NextFrame();
        ++after;
    };
    Host* h = NewHost();
    RoutineHandle self;
    self = h->StartCoroutine(body(self, after));
    // Enough frames to reach the second increment, had the stop not held at the next co_await.
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.running());
}

// ---- owners that go away

struct OwnerCase {
    const char* name;
    std::function<void(GameObject* self, GameObject* parent, Host* host)> act;
    // True only where the object is merely deactivated. After a destroy there is nothing left to
    // switch on again.
    bool canReenable;
};

class OwnerEnds : public Routines, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerEnds, RoutinesEndAndDoNotComeBack) {
    const auto& c = GetParam();
    GameObject* parent = GameObject::Create("parent");
    Host* h = NewHost("self", parent);
    Steps s, inv;
    RoutineHandle r = h->StartCoroutine(Looper(s, 0.1f));
    h->Invoke([&] { inv.Mark(); }, 0.3f);
    Frames(1);
    // One mark from the start and one from the frame. The delayed call is due at 0.3 s and still
    // pending, so the act below has both a routine and a call to end.
    ASSERT_EQ(s.count(), 2);
    // Reads false once the object is destroyed, which a raw pointer could not tell. It decides
    // below whether reactivation is possible.
    Ref<GameObject> self = h->gameObject();
    c.act(h->gameObject(), parent, h);
    Frames(1);  // a deferred destroy lands here
    EXPECT_FALSE(r.running());
    // Taken after the frame in which a deferred destroy lands, so that a last step in that frame
    // does not pass for a comeback.
    int seen = s.count();
    // Either the object or its parent was switched off, depending on the case, so both are
    // switched on. Ended routines must stay ended although the owner is active again.
    if (c.canReenable && self) {
        self->SetActive(true);
        parent->SetActive(true);
        EXPECT_TRUE(self->activeInHierarchy());
    }
    // Goes well past the 0.3 s of the delayed call, which would show up here if it had survived.
    Frames(5);
    EXPECT_EQ(s.count(), seen);
    EXPECT_EQ(inv.count(), 0) << "a delayed call ends with the routines";
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

// Covers the loss of the object, of its parent and of the component alone, with the destroy both
// deferred and immediate.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnerEnds,
    ::testing::Values(OwnerCase{"Deactivated", [](GameObject* g, GameObject*, Host*) { g->SetActive(false); }, true},
                      OwnerCase{"ParentDeactivated", [](GameObject*, GameObject* p, Host*) { p->SetActive(false); },
                                true},
                      OwnerCase{"Destroyed", [](GameObject* g, GameObject*, Host*) { Destroy(g); }, false},
                      OwnerCase{"ParentDestroyed", [](GameObject*, GameObject* p, Host*) { Destroy(p); }, false},
                      OwnerCase{"DestroyedAtOnce", [](GameObject* g, GameObject*, Host*) { DestroyImmediate(g); },
                                false},
                      OwnerCase{"ComponentDestroyed", [](GameObject*, GameObject*, Host* h) { Destroy(h); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Disabling a component differs from deactivating its object, which ends the routines: here the
// loop goes on, one mark from the start and two from the frames.
TEST_F(Routines, DisablingTheComponentLeavesRoutinesRunning) {
    Steps s;
    Host* h = NewHost();
    h->StartCoroutine(Looper(s, 0.1f));
    h->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(s.count(), 3);
}

// A step that takes its own object away, in the first step (between frames) or a later one.
struct SelfCase {
    const char* name;
    std::function<void(Host*)> act;
};

class SelfRemoval : public Routines, public ::testing::WithParamInterface<std::tuple<SelfCase, bool>> {};

TEST_P(SelfRemoval, IsSafe) {
    const auto& [c, later] = GetParam();
    GameObject* go = GameObject::Create("v");
    Host* h = go->AddComponent<Host>();
    Ref<GameObject> self = go;
    // Outlives the routine and reports twice: its value tells how far the body came, its use count
    // whether the routine's frame was freed.
    auto keep = std::make_shared<int>(0);
    auto body = [](Host* h, std::function<void(Host*)> act, bool later, std::shared_ptr<int> keep) -> Routine {
        if (later) co_await NextFrame();
        // Lives in the routine's frame and is read again after act. If removing the owner freed
        // the frame under the running step, that read would touch dead memory.
        std::string local = "local state of the step";
        // The host may be destroyed when this returns, so the body does not use h afterwards.
        act(h);
        *keep += static_cast<int>(local.size());
        co_await Wait(0.3f);  // past the end of the frame, when a deferred destroy has landed
        *keep = -1000;  // never reached
    };
    RoutineHandle r = h->StartCoroutine(body(h, c.act, later, keep));
    // Starting in the later step, the 0.3 s wait would end in frame 4 (one frame for NextFrame,
    // three for the wait), so four frames would expose a routine that was not stopped.
    Frames(4);
    // The length of the local string, added once: the step ran on to its next wait and no further.
    EXPECT_EQ(*keep, 23);
    EXPECT_FALSE(r.running());
    EXPECT_EQ(keep.use_count(), 1) << "the routine was freed";
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

// Combine runs the five removals in both the first and a later step, ten tests in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelfRemoval,
    ::testing::Combine(
        ::testing::Values(SelfCase{"Deactivate", [](Host* h) { h->gameObject()->SetActive(false); }},
                          SelfCase{"Destroy", [](Host* h) { Destroy(h->gameObject()); }},
                          SelfCase{"DestroyImmediate", [](Host* h) { DestroyImmediate(h->gameObject()); }},
                          SelfCase{"DestroyComponentImmediate", [](Host* h) { DestroyImmediate(h); }},
                          SelfCase{"DestroyImmediateFromAnotherRoutine",
                                   [](Host* h) {
                                       // A second routine, started now, removes the object in its first step.
                                       auto kill = [](Host* h) -> Routine {
                                           // Runs while the outer routine of the same host is
                                           // still in the middle of its own step, so the owner
                                           // goes with two of its routines active.
                                           DestroyImmediate(h->gameObject());
                                           // Makes the lambda a coroutine; without a co_await or
                                           // co_return it would be a plain function that has to
                                           // return a Routine.
                                           co_return;
                                       };
                                       h->StartCoroutine(kill(h));
                                   }}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_LaterStep" : "_FirstStep");
    });

// ---- routines and other routines

TEST_F(Routines, StartedInsideAnotherRoutinesStep) {
    Steps outer, inner;
    Host* h = NewHost();
    auto body = [](Host* h, Steps& outer, Steps& inner) -> Routine {
        co_await NextFrame();
        outer.Mark();
        // The inner routine runs to its first wait inside this call, then control comes back here
        // for the second mark.
        h->StartCoroutine(Waiter(inner, Wait(0.2f)));
        outer.Mark();
        co_await Wait(0.1f);
        outer.Mark();
    };
    h->StartCoroutine(body(h, outer, inner));
    Frames(1);
    ASSERT_EQ(inner.count(), 1);
    EXPECT_EQ(inner.frames[0], outer.frames[0]);  // ran inside the step, between the two marks
    // Outer resumes one frame after its 0.1 s wait began and inner two frames after its 0.2 s
    // wait. The nesting shifts neither.
    Frames(3);
    ASSERT_EQ(outer.count(), 3);
    ASSERT_EQ(inner.count(), 2);
    EXPECT_EQ(outer.frames[2] - outer.frames[0], 1u);
    EXPECT_EQ(inner.frames[1] - inner.frames[0], 2u);
}

TEST_F(Routines, AwaitingAHandleWaitsForThatRoutine) {
    struct Case {
        const char* name;
        float innerWait;  // < 0: the inner routine is stopped after two frames
        bool innerDone;
    };
    for (Case c : {Case{"Finishes", 0.3f, true}, Case{"AlreadyFinished", 0, true}, Case{"Stopped", -1, false}}) {
        SCOPED_TRACE(c.name);
        Steps inner, outer;
        Host* h = NewHost();
        // Lives in the test rather than in the routine, so that the test can stop the inner
        // routine while the outer one waits for it.
        RoutineHandle innerHandle;
        auto body = [](Host* h, Steps& inner, Steps& outer, float w, RoutineHandle& ih) -> Routine {
            outer.Mark();
            if (w > 0)
                ih = h->StartCoroutine(Waiter(inner, Wait(w)));
            else if (w == 0) {
                auto quick = [](Steps& s) -> Routine {
                    s.Mark();
                    co_return;
                };
                ih = h->StartCoroutine(quick(inner));
            } else {
                ih = h->StartCoroutine(Looper(inner, 0.1f));
            }
            // Resumes once the inner routine is over, whether it finished or was stopped.
            // Otherwise a stop would leave the outer routine waiting for good.
            co_await ih;
            outer.Mark();
        };
        h->StartCoroutine(body(h, inner, outer, c.innerWait, innerHandle));
        if (c.innerWait == 0) {
            EXPECT_EQ(outer.count(), 2) << "an awaited routine that is over does not suspend";
            continue;
        }
        // Makes 0.2 s, short of the 0.3 s inner wait, so in both remaining cases the inner routine
        // is still running and the outer one must be waiting.
        Frames(2);
        EXPECT_EQ(outer.count(), 1);
        if (c.innerWait < 0) innerHandle.Stop();
        Frames(3);
        ASSERT_EQ(outer.count(), 2);
        if (c.innerDone) {
            ASSERT_EQ(inner.count(), 2);
            // Only the order is fixed: outer may go on in the same frame in which inner ended, or
            // later.
            EXPECT_GE(outer.frames[1], inner.frames[1]);
        }
        EXPECT_FALSE(innerHandle.running());
    }
}

// ---- unstarted routines

TEST_F(Routines, UnstartedRoutineDoesNothingUntilStarted) {
    int runs = 0;
    auto token = std::make_shared<int>(0);
    auto make = [](int& runs, std::shared_ptr<int>) -> Routine {
        ++runs;
        co_await NextFrame();
        ++runs;
    };
    {
        // Creating the routine copies its parameters but runs none of the body, hence a use count
        // of 2 with runs still 0.
        Routine never = make(runs, token);
        EXPECT_TRUE(never.valid());
        Frames(2);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1) << "an unstarted routine is freed with its value";

    Routine later = make(runs, token);
    Frames(2);
    EXPECT_EQ(runs, 0);
    // The move hands the routine over, leaving later empty, and its first step runs inside the
    // call. Time spent unstarted does not count towards anything.
    RoutineHandle h = NewHost()->StartCoroutine(std::move(later));
    EXPECT_FALSE(later.valid());
    EXPECT_EQ(runs, 1);
    Frames(1);
    EXPECT_EQ(runs, 2);
    // Finishing frees the routine's frame even though h still refers to it.
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(Routines, StartOnAnInactiveObjectIsRefusedWithALogLine) {
    auto token = std::make_shared<int>(0);
    int runs = 0;
    auto make = [](int& runs, std::shared_ptr<int>) -> Routine {
        ++runs;
        co_return;
    };
    Host* h = NewHost("sleepy");
    h->gameObject()->SetActive(false);
    // Created after the deactivation, so that it collects only what the refused start writes.
    LogCapture log;
    RoutineHandle r = h->StartCoroutine(make(runs, token));
    EXPECT_FALSE(r.running());
    EXPECT_EQ(runs, 0);
    // The refused routine is freed at once, not kept for when the object becomes active.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_TRUE(log.Contains("sleepy"));
    // An empty Routine also yields a handle that is not running, rather than failing.
    EXPECT_EQ(h->StartCoroutine(Routine{}).running(), false);
}

// ---- delayed calls

TEST_F(Routines, InvokeAfterADelay) {
    Steps s;
    Host* h = NewHost();
    h->Invoke([&] { s.Mark(); }, 0.5f);
    // Four frames make 0.4 s, one short of the delay; the fifth reaches 0.5 s. The world is fresh,
    // so the frame number is then 5.
    Frames(4);
    EXPECT_EQ(s.count(), 0);
    Frames(1);
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.frames[0], 5u);
    // The call is made once and does not repeat.
    Frames(5);
    EXPECT_EQ(s.count(), 1);

    h->Invoke([&] { s.Mark(); }, 0);
    EXPECT_EQ(s.count(), 1) << "no delay still waits for the next frame";
    Frames(1);
    EXPECT_EQ(s.count(), 2);

    h->Invoke([&] { s.Mark(); }, 0.2f);
    h->CancelInvoke();
    // Runs past the 0.2 s delay, so a call that survived CancelInvoke would raise the count to 3.
    Frames(5);
    EXPECT_EQ(s.count(), 2);
}

}  // namespace
