// Scene objects: the callback order of components, activity in the hierarchy, execution order,
// destroy, handles and templates.
#include <cmath>
#include <functional>

#include "core_support.h"
#include "engine/core/time.h"

using namespace ae;
using coretest::AddProbe;
using coretest::Probe;
using coretest::ProbeOf;
using coretest::Trace;
using Lines = std::vector<std::string>;

namespace {

// Checks scene objects by having probe components write their callbacks into a shared trace, which
// is compared with an expected list. A test builds objects in the fixture's world, drops the
// set-up lines with Take, runs frames through Step or Frames and takes the trace again; without
// the first Take the set-up callbacks would mix into the result. Parameterised suites run one body
// over a table of cases. Small components declared inside the tests change the world from their
// own callbacks, and Ref handles show afterwards what is still alive.
class Lifecycle : public coretest::WorldTest {};

// ---- Awake and OnEnable happen inside the call that creates the component

struct CreationCase {
    // Also the suffix of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // Builds the probe "p"; returns the object whose activation wakes it (nullptr: none needed).
    std::function<GameObject*(Trace&)> build;
    // Trace right after build returns, before a frame has run; an empty list means the probe is
    // still asleep.
    Lines afterBuild;
    // Read only when build returns an object to activate; the other cases leave it empty.
    Lines afterActivate;
};

// Awake comes before OnEnable, and both are written within one call.
const Lines kWoken{"p.Awake", "p.OnEnable"};

class CreationOrder : public coretest::WorldTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(CreationOrder, AwakeBeforeTheCallReturns) {
    const auto& c = GetParam();
    // No Step runs between the build and the first check, so callbacks found there came from
    // inside the creating call itself.
    GameObject* sleeper = c.build(trace);
    EXPECT_EQ(trace.Take(), c.afterBuild);
    if (sleeper) {
        Frames(2);  // nothing wakes by itself
        EXPECT_EQ(trace.Take(), Lines{});
        sleeper->SetActive(true);
        EXPECT_EQ(trace.Take(), c.afterActivate);
        // The earlier Take emptied the trace, so the count below covers just this second off and
        // on. It may add OnDisable and OnEnable, but no further Awake.
        sleeper->SetActive(false);
        sleeper->SetActive(true);
        EXPECT_EQ(trace.CountOf("p.Awake"), 0) << "Awake runs once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreationOrder,
    ::testing::Values(
        CreationCase{"AddComponentOnActiveObject",
                     [](Trace& t) -> GameObject* {
                         AddProbe(GameObject::Create("a"), t, "p");
                         return nullptr;
                     },
                     kWoken, {}},
        CreationCase{"AddComponentDisabled",
                     [](Trace& t) -> GameObject* {
                         // The initialiser runs before the component wakes. Disabling the probe
                         // there holds back OnEnable but not Awake, which depends on the object
                         // being active and not on the component's own flag.
                         GameObject::Create("a")->AddComponentInit<Probe>([&](Probe& p) {
                             p.trace = &t;
                             p.id = "p";
                             p.SetEnabled(false);
                         });
                         return nullptr;
                     },
                     {"p.Awake"}, {}},
        CreationCase{"AddComponentOnInactiveObject",
                     [](Trace& t) -> GameObject* {
                         auto* go = GameObject::Create("a");
                         // The object must be inactive before the probe is added; the other way
                         // round, the probe would wake inside AddProbe.
                         go->SetActive(false);
                         AddProbe(go, t, "p");
                         return go;
                     },
                     {}, kWoken},
        CreationCase{"AddComponentUnderInactiveParent",
                     [](Trace& t) -> GameObject* {
                         auto* parent = GameObject::Create("parent");
                         parent->SetActive(false);
                         // The child's own flag is on. The inactive parent alone keeps the probe
                         // asleep, and activating that parent wakes it.
                         AddProbe(GameObject::Create("child", parent), t, "p");
                         return parent;
                     },
                     {}, kWoken},
        CreationCase{"InstantiateSceneTemplate",
                     [](Trace& t) -> GameObject* {
                         auto* tpl = GameObject::Create("tpl");
                         tpl->SetActive(false);
                         AddProbe(tpl, t, "p");
                         tpl->SetActive(true);  // the template itself wakes here
                         // Drops the template's own Awake and OnEnable. The clone writes under the
                         // same id "p" into the same trace, so the two could not be told apart
                         // otherwise.
                         t.Take();
                         Instantiate(tpl, {1, 2});
                         return nullptr;
                     },
                     kWoken, {}},
        CreationCase{"InstantiateInactiveTemplate",
                     [](Trace& t) -> GameObject* {
                         auto* tpl = GameObject::Create("tpl");
                         tpl->SetActive(false);
                         AddProbe(tpl, t, "p");
                         // The clone takes over the template's inactive flag. The clone is what
                         // gets returned and activated, so the expected lines are its own while
                         // the template sleeps on.
                         return Instantiate(tpl, {1, 2});
                     },
                     {}, kWoken},
        CreationCase{"InstantiatePrefabRoot",
                     [](Trace& t) -> GameObject* {
                         // The builder fills a fresh root, and the probe is awake by the time
                         // Instantiate returns.
                         Instantiate([&](GameObject& root) { AddProbe(&root, t, "p"); }, {1, 2});
                         return nullptr;
                     },
                     kWoken, {}},
        CreationCase{"InstantiatePrefabChild",
                     [](Trace& t) -> GameObject* {
                         Instantiate([&](GameObject& root) { AddProbe(GameObject::Create("c", &root), t, "p"); });
                         return nullptr;
                     },
                     kWoken, {}},
        CreationCase{"InstantiatePrefabThatHidesItself",
                     [](Trace& t) -> GameObject* {
                         return Instantiate([&](GameObject& root) {
                             AddProbe(&root, t, "p");
                             // The probe was added while the root still looked active, yet no
                             // callback is expected. Waking therefore has to wait until the
                             // builder has finished and the root's final flag is known.
                             root.SetActive(false);
                         });
                     },
                     {}, kWoken},
        CreationCase{"InstantiatePrefabUnderInactiveParent",
                     [](Trace& t) -> GameObject* {
                         auto* parent = GameObject::Create("parent");
                         parent->SetActive(false);
                         // The parent has to count when the new root is woken: waking it first and
                         // attaching it afterwards would leave an Awake in the trace.
                         Instantiate([&](GameObject& root) { AddProbe(&root, t, "p"); }, {}, 0, parent->transform());
                         return parent;
                     },
                     {}, kWoken}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, PrefabComponentsWakeBeforeInstantiateReturns) {
    // A spawn that plays on its new component right after Instantiate sees it awake.
    struct Body : Behaviour {
        bool awake = false;
        void Awake() override { awake = true; }
    };
    GameObject* go = Instantiate([](GameObject& root) { root.AddComponent<Body>(); });
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->GetComponent<Body>()->awake);
}

// ---- Start, Update, FixedUpdate, LateUpdate

TEST_F(Lifecycle, StartOnceAfterEnableBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    AddProbe(go, trace, "p");
    trace.Take();
    // The step equals the fixed step, so exactly one FixedUpdate is due. Start precedes even that
    // first FixedUpdate, not just Update.
    world.Step(0.02f);
    EXPECT_EQ(trace.Take(), (Lines{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    go->SetActive(false);
    EXPECT_EQ(trace.Take(), Lines{"p.OnDisable"});
    world.Step(0.02f);
    EXPECT_EQ(trace.Take(), Lines{});
    // Enabling again writes OnEnable at once but brings no second Start; the frame goes straight
    // to FixedUpdate.
    go->SetActive(true);
    world.Step(0.02f);
    EXPECT_EQ(trace.Take(), (Lines{"p.OnEnable", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, StartWaitsForTheFirstEnable) {
    auto* p = AddProbe(GameObject::Create("a"), trace, "p");
    // The probe was enabled for a moment at creation, but no frame has run, so Start is still
    // owed. It is paid in the first frame that finds the component enabled.
    p->SetEnabled(false);
    trace.Take();
    Frames(2);
    EXPECT_EQ(trace.Take(), Lines{});
    p->SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(trace.Take(), (Lines{"p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
    struct Spawner : Behaviour {
        Trace* t = nullptr;
        bool done = false;
        void Update() override {
            // Without this guard a new object would appear in each frame and the second trace
            // would hold more than the one probe.
            if (done) return;
            done = true;
            AddProbe(GameObject::Create("late"), *t, "late");
        }
    };
    GameObject::Create("s")->AddComponentInit<Spawner>([&](Spawner& s) { s.t = &trace; });
    world.Step(0.02f);
    // The late probe wakes inside the running Update but joins no callback of this frame, not even
    // LateUpdate, which comes after it was made. Its Start opens the next frame.
    EXPECT_EQ(trace.Take(), (Lines{"late.Awake", "late.OnEnable"}));
    world.Step(0.02f);
    EXPECT_EQ(trace.Take(), (Lines{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

struct FixedCase {
    const char* name;
    float dt;
    float timeScale;
    int fixedSteps;
};

class FixedSteps : public coretest::WorldTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, CountPerFrame) {
    const auto& c = GetParam();
    world.time.fixedDeltaTime = 0.02f;
    AddProbe(GameObject::Create("a"), trace, "p");
    // A frame of zero length gets Start out of the way without adding time towards a fixed step,
    // so the counts below come from c.dt alone.
    world.Step(0);  // Start
    Time::SetTimeScale(c.timeScale);
    trace.Take();
    world.Step(c.dt);
    EXPECT_EQ(trace.CountOf("p.FixedUpdate"), c.fixedSteps);
    // Update and LateUpdate run once per frame whatever the time scale, even in the paused case
    // where no fixed step is due.
    EXPECT_EQ(trace.CountOf("p.Update"), 1);
    EXPECT_EQ(trace.CountOf("p.LateUpdate"), 1);
    EXPECT_EQ(trace.lines.back(), "p.LateUpdate");
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(FixedCase{"OneStep", 0.02f, 1, 1}, FixedCase{"NoStepYet", 0.01f, 1, 0},
                                           FixedCase{"TwoSteps", 0.05f, 1, 2}, FixedCase{"HalfSpeed", 0.04f, 0.5f, 1},
                                           FixedCase{"Paused", 0.1f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, FrameOrderFixedUpdateRoutinesLate) {
    // A probe with an endless routine. Each pass waits for the next frame before it writes, so one
    // frame adds one "Routine" line.
    struct Worker : Probe {
        Routine Loop() {
            for (;;) {
                co_await NextFrame();
                Put("Routine");
            }
        }
        void Start() override {
            // The base Start has to be called by hand, as this override replaces the one that
            // writes the trace line.
            Probe::Start();
            StartCoroutine(Loop());
        }
    };
    AddProbe<Worker>(GameObject::Create("a"), trace, "p");
    // This frame runs Start and launches the routine. The order is measured in the following
    // frame, when the routine resumes from its wait.
    world.Step(0.02f);
    trace.Take();
    world.Step(0.02f);
    EXPECT_EQ(trace.Take(), (Lines{"p.FixedUpdate", "p.Update", "p.Routine", "p.LateUpdate"}));
}

TEST_F(Lifecycle, FrameHooksRunInTheirPlaceInTheFrame) {
    world.time.fixedDeltaTime = 0.02f;
    AddProbe(GameObject::Create("a"), trace, "p");
    world.Step(0);
    auto hook = [&](Phase ph, const char* name, int order = 0) {
        // The name is captured by value because the system outlives this call of the helper; the
        // trace is reached through the fixture.
        world.AddSystem(ph, order, [this, name] { trace.Add(name); });
    };
    // The hooks are registered in the reverse of the order they should run in, so the expected
    // trace can't come from registration order. Within FixedStep the order argument decides:
    // physics1 with 1 runs before physics2 with 2, though added later.
    hook(Phase::EndFrame, "end");
    hook(Phase::Camera, "camera");
    hook(Phase::Animation, "animation");
    hook(Phase::Tweens, "tweens");
    hook(Phase::AfterUpdate, "afterUpdate");
    hook(Phase::FixedStep, "physics2", 2);
    hook(Phase::FixedStep, "physics1", 1);
    hook(Phase::Input, "input");
    trace.Take();
    world.Step(0.02f);
    EXPECT_EQ(trace.Take(), (Lines{"input", "p.FixedUpdate", "physics1", "physics2", "p.Update", "afterUpdate",
                                   "p.LateUpdate", "tweens", "animation", "camera", "end"}));
}

TEST_F(Lifecycle, FrameHookRemovedByAnEarlierOneDoesNotRun) {
    int later = 0, self = 0;
    // Declared ahead of the lambdas, which capture them by reference: the ids are known only after
    // AddSystem returns, while the hooks read them when a frame runs.
    int laterId = 0, selfId = 0;
    // Runs first in its phase because 0 sorts before 1, and removes the next hook before its turn.
    // It repeats the call in the second and third frame, so removing an id that is already gone
    // has to be harmless.
    world.AddSystem(Phase::Tweens, 0, [&] { world.RemoveSystem(laterId); });
    laterId = world.AddSystem(Phase::Tweens, 1, [&] { ++later; });
    selfId = world.AddSystem(Phase::Camera, 0, [&] {
        ++self;
        // A hook may remove itself while it is running; the frame must carry on, and the counter
        // stays at 1 after three frames.
        world.RemoveSystem(selfId);
    });
    Frames(3);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(self, 1);
}

// ---- per-class execution order

TEST_F(Lifecycle, ExecutionOrderThenCreationOrder) {
    // Classes without a set order count as 0. Creation goes late, d1, early, d2; sorting by -10,
    // 0, 0 and 5 gives early, d1, d2, late, with the tie between d1 and d2 settled by creation.
    world.SetExecutionOrder<ProbeOf<1>>(-10);
    world.SetExecutionOrder<ProbeOf<2>>(5);
    AddProbe<ProbeOf<2>>(GameObject::Create("a"), trace, "late");
    AddProbe<ProbeOf<0>>(GameObject::Create("b"), trace, "d1");
    AddProbe<ProbeOf<1>>(GameObject::Create("c"), trace, "early");
    AddProbe<ProbeOf<0>>(GameObject::Create("d"), trace, "d2");
    trace.Take();
    world.Step(0.02f);
    Lines want;
    // The callback is the outer loop: all four probes finish one callback before the first of them
    // gets the next.
    for (const char* cb : {"Start", "FixedUpdate", "Update", "LateUpdate"})
        for (const char* id : {"early", "d1", "d2", "late"}) want.push_back(std::string(id) + "." + cb);
    EXPECT_EQ(trace.Take(), want);
}

TEST_F(Lifecycle, ExecutionOrderSetLaterAppliesToExistingComponents) {
    AddProbe<ProbeOf<1>>(GameObject::Create("a"), trace, "a");
    AddProbe<ProbeOf<2>>(GameObject::Create("b"), trace, "b");
    world.Step(0.02f);
    // Until here a runs before b by creation. An order of -1 for the class of b puts it before the
    // default 0 of a, from the next frame on.
    world.SetExecutionOrder<ProbeOf<2>>(-1);
    trace.Take();
    world.Step(0.02f);
    EXPECT_EQ(trace.Take(), (Lines{"b.FixedUpdate", "a.FixedUpdate", "b.Update", "a.Update", "b.LateUpdate",
                                   "a.LateUpdate"}));
}

// ---- the frame's walks over the components while a component changes the list

struct MidFrameCase {
    const char* name;
    // Runs inside the first Update of "c", which lies between "a" and "b".
    std::function<void(Trace&, GameObject* a, GameObject* b)> change;
    Lines frame;  // Update and LateUpdate of the frame of the change, with what the change wrote
    Lines next;   // the whole next frame
    // Number of objects left in the world after both frames, which tells a removed object from one
    // that merely fell silent.
    std::size_t objectsAfter;
};

// Found by GoogleTest through the argument's namespace, so a failure shows the case name and not
// the raw bytes of the struct.
void PrintTo(const MidFrameCase& c, std::ostream* os) { *os << c.name; }

class MidFrame : public coretest::WorldTest, public ::testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrame, EveryWalkSeesTheListAsItBeganAndTheNextFrameTheNewOne) {
    // Sits between a and b and runs the case's change from inside the Update walk, when a has had
    // its turn and b has not.
    struct Changer : Cloneable<Changer, Probe> {
        std::function<void()> change;
        void Update() override {
            Probe::Update();
            // Moving the function out before the call makes the change a one-off; the next frame
            // is expected without a repeat. It also means the member itself is not what runs while
            // components come and go.
            if (auto f = std::move(change)) f();
        }
    };
    // Puts a probe of this class ahead of a. Adding one during the walk shifts the later entries,
    // which would make a plain index visit c a second time.
    world.SetExecutionOrder<ProbeOf<3>>(-5);
    GameObject* a = GameObject::Create("a");
    AddProbe<ProbeOf<0>>(a, trace, "a");
    Changer* c = AddProbe<Changer>(GameObject::Create("c"), trace, "c");
    GameObject* b = GameObject::Create("b");
    AddProbe<ProbeOf<0>>(b, trace, "b");
    world.Step(0.02f);
    trace.Take();
    // Set after the first frame, so that the Start calls are over. The captured locals stay valid,
    // since the frames that use them run in this body.
    c->change = [&] { GetParam().change(trace, a, b); };
    world.Step(0.02f);
    Lines frame;
    for (auto& l : trace.Take())
        if (l.find("FixedUpdate") == std::string::npos) frame.push_back(l);
    EXPECT_EQ(frame, GetParam().frame);
    world.Step(0.02f);
    EXPECT_EQ(trace.Take(), GetParam().next);
    EXPECT_EQ(world.ObjectCount(), GetParam().objectsAfter);
}

// Lists the lines of a whole frame, callback by callback: ids a and c with Update and LateUpdate
// give a.Update, c.Update, a.LateUpdate, c.LateUpdate.
Lines Each(std::initializer_list<const char*> ids, std::initializer_list<const char*> callbacks) {
    Lines out;
    for (const char* cb : callbacks)
        for (const char* id : ids) out.push_back(std::string(id) + "." + cb);
    return out;
}

// Strings the parts together in the order given, for frames where a change writes lines in the
// middle of a walk.
Lines Join(std::initializer_list<Lines> parts) {
    Lines out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A new order leaves the running Update walk at a, c, b, while the LateUpdate walk, begun later,
// already uses a, b, c. An object destroyed at once loses its pending Update, whereas one passed
// to Destroy still gets LateUpdate and is torn down after it. An added probe has to wait for the
// next frame in both walks.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidFrame,
    ::testing::Values(
        MidFrameCase{"AddedAheadOfTheWalk",
                     [](Trace& t, GameObject*, GameObject*) { AddProbe<ProbeOf<3>>(GameObject::Create("n"), t, "n"); },
                     Join({{"a.Update", "c.Update", "n.Awake", "n.OnEnable", "b.Update"},
                           Each({"a", "c", "b"}, {"LateUpdate"})}),
                     Join({{"n.Start"}, Each({"n", "a", "c", "b"}, {"FixedUpdate", "Update", "LateUpdate"})}), 4},
        MidFrameCase{"OrderChanged",
                     [](Trace&, GameObject*, GameObject*) { World::Current().SetExecutionOrder<ProbeOf<0>>(-1); },
                     Join({Each({"a", "c", "b"}, {"Update"}), Each({"a", "b", "c"}, {"LateUpdate"})}),
                     Each({"a", "b", "c"}, {"FixedUpdate", "Update", "LateUpdate"}), 3},
        MidFrameCase{"LaterOneDestroyedAtOnce", [](Trace&, GameObject*, GameObject* b) { DestroyImmediate(b); },
                     Join({{"a.Update", "c.Update", "b.OnDisable", "b.OnDestroy"}, Each({"a", "c"}, {"LateUpdate"})}),
                     Each({"a", "c"}, {"FixedUpdate", "Update", "LateUpdate"}), 2},
        MidFrameCase{"EarlierOneDestroyedAtTheEnd", [](Trace&, GameObject* a, GameObject*) { Destroy(a); },
                     Join({Each({"a", "c", "b"}, {"Update", "LateUpdate"}), {"a.OnDisable", "a.OnDestroy"}}),
                     Each({"c", "b"}, {"FixedUpdate", "Update", "LateUpdate"}), 2},
        MidFrameCase{"ComponentRemovedAndAnotherAdded",
                     [](Trace& t, GameObject* a, GameObject*) {
                         // Looked up before the new probe is added, so this is the old component.
                         // Its removal is deferred and it still gets LateUpdate. The new one
                         // counts as created last, which gives c, b, a2, and the object count
                         // stays at 3.
                         Destroy(a->GetComponent<ProbeOf<0>>());
                         AddProbe<ProbeOf<0>>(a, t, "a2");
                     },
                     Join({{"a.Update", "c.Update", "a2.Awake", "a2.OnEnable", "b.Update"},
                           Each({"a", "c", "b"}, {"LateUpdate"}), {"a.OnDisable", "a.OnDestroy"}}),
                     Join({{"a2.Start"}, Each({"c", "b", "a2"}, {"FixedUpdate", "Update", "LateUpdate"})}), 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- destroy and handles

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    // Keeps a handle and not a pointer, so it can tell in later frames that the victim is gone.
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        bool seenAfter = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim.get());
            // Read straight after Destroy: the handle still has to be true, because the removal
            // waits for the end of the frame.
            seenAfter = static_cast<bool>(victim);
        }
    };
    auto* victim = GameObject::Create("victim");
    Ref<Probe> probe = AddProbe(victim, trace, "p");
    auto* k = GameObject::Create("k")->AddComponent<Killer>();
    k->victim = victim;
    world.Step(0.02f);
    EXPECT_TRUE(k->seenAfter) << "still present during the frame";
    // Both kinds of handle, to the component and to its object, turn false once the frame is over.
    EXPECT_FALSE(probe);
    EXPECT_FALSE(k->victim);
    EXPECT_EQ(trace.lines.back(), "p.OnDestroy");
    EXPECT_EQ(trace.lines[trace.lines.size() - 2], "p.OnDisable");
    EXPECT_EQ(trace.CountOf("p.LateUpdate"), 1) << "the victim finished its frame";
}

TEST_F(Lifecycle, DestroyImmediateIsAtOnce) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    // Handles to parent and child are taken before the destroy. Destroying the parent takes the
    // child and its components along, and no frame is needed for the handles to turn false.
    Ref<GameObject> rp = parent, rc = child;
    Ref<Probe> probe = AddProbe(child, trace, "p");
    trace.Take();
    DestroyImmediate(parent);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(probe);
    EXPECT_EQ(trace.Take(), (Lines{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
    // A frame after the destroy must find nothing of the probe left to call.
    world.Step(0.02f);
    EXPECT_EQ(trace.Take(), Lines{});
}

TEST_F(Lifecycle, DestroyAComponentOnly) {
    auto* go = GameObject::Create("a");
    Ref<Probe> p = AddProbe(go, trace, "p");
    Destroy(p.get());
    // Destroy on a component is deferred as well: the handle stays true until the step below ends.
    EXPECT_TRUE(p);
    world.Step(0.02f);
    EXPECT_FALSE(p);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    // The object outlives its component, so a fresh handle made from the old pointer is still
    // true.
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_EQ(trace.lines.back(), "p.OnDestroy");
}

TEST_F(Lifecycle, DestroyWithDelayUsesScaledTime) {
    Ref<GameObject> go = GameObject::Create("a");
    Destroy(go.get(), 0.5f);
    // Four frames must stay short of the 0.5 delay and the fifth must reach it, so the counts
    // depend on the frame length that Frames uses.
    Frames(4);
    EXPECT_TRUE(go);
    Frames(1);
    EXPECT_FALSE(go);
}

TEST_F(Lifecycle, NeverWokenObjectGetsNoOnDestroy) {
    auto* go = GameObject::Create("a");
    // Deactivated before the probe is added, so the probe never gets Awake. OnDestroy answers
    // Awake, so the destroy writes nothing at all.
    go->SetActive(false);
    AddProbe(go, trace, "p");
    DestroyImmediate(go);
    EXPECT_EQ(trace.Take(), Lines{});
}

// Callbacks of a dying object that touch the world while it is being torn down.
TEST_F(Lifecycle, OnDestroyMayCreateAndDestroyOtherObjects) {
    // Does three things while its own object is being torn down: adds a component to it, destroys
    // an unrelated object and creates a new one.
    struct Messy : Behaviour {
        Ref<GameObject> other;
        void OnDestroy() override {
            gameObject()->AddComponent<Probe>();
            DestroyImmediate(other.get());
            GameObject::Create("debris");
        }
    };
    // Each round makes m, its child o2 and the separate o, and all three go. The debris created in
    // OnDestroy has no parent, so it survives and leaves one object per round.
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::Create("m");
        go->AddComponent<Messy>()->other = GameObject::Create("o");
        GameObject::Create("o2", go);
        DestroyImmediate(go);
    }
    EXPECT_EQ(world.ObjectCount(), 20u);  // the debris
    // A full frame afterwards has to run through without meeting leftovers of the destroyed
    // objects.
    world.Step(0.02f);
}

// A later copy of a singleton removes itself while it is being created.
struct Single : Behaviour {
    // Static, so it lasts from one test to the next; a test that uses the class has to reset it
    // first.
    static inline int live = 0;
    void Awake() override {
        if (live > 0) {
            DestroyImmediate(gameObject());
            // The object is already destroyed here, so nothing more may be done. Leaving now also
            // keeps counted false.
            return;
        }
        ++live;
        counted = true;
    }
    // The bool subtracts 1 or 0. A rejected copy never counted itself, so with live at 1 its
    // OnDestroy leaves 1.
    void OnDestroy() override { live -= counted; }
    bool counted = false;
};

TEST_F(Lifecycle, AwakeThatDestroysItsOwnObjectAtOnce) {
    Single::live = 0;
    GameObject::Create("first")->AddComponent<Single>();
    // Awake destroys the object inside AddComponent, so the handle built from the call's result
    // must already be false.
    Ref<Single> second = GameObject::Create("second")->AddComponent<Single>();
    EXPECT_FALSE(second);
    // Here the component that destroys the root is followed by another one, so the waking of the
    // root must cope with its object vanishing before all its components had their turn.
    Ref<GameObject> third = Instantiate([](GameObject& root) {
        root.AddComponent<Single>();
        root.AddComponent<Probe>();
    });
    EXPECT_FALSE(third);
    EXPECT_EQ(world.ObjectCount(), 1u);
    world.Step(0.02f);
    // Still 1 after two rejected copies: neither of them added to the count or took from it.
    EXPECT_EQ(Single::live, 1);
}

TEST_F(Lifecycle, AddingToADestroyedObjectIsRefused) {
    auto* go = GameObject::Create("a");
    struct Deleter : Behaviour {
        Ref<GameObject> target;
        Ref<Probe> added;
        void Update() override {
            if (!target) return;
            // The pointer is fetched before the destroy, since the handle is false right after it.
            GameObject* t = target.get();
            DestroyImmediate(t);
            // The add must not leave a living component behind; the handle stays false through the
            // later frames too.
            added = t->AddComponent<Probe>();
        }
    };
    auto* d = GameObject::Create("d")->AddComponent<Deleter>();
    d->target = go;
    Frames(3);
    EXPECT_FALSE(d->added);
}

TEST_F(Lifecycle, ApplicationPauseReachesActiveEnabledComponents) {
    AddProbe(GameObject::Create("a"), trace, "on");
    auto* off = GameObject::Create("b");
    // Two ways of being left out: this probe's object is inactive, while the one on "c" is
    // disabled itself. Neither may hear of the pause.
    AddProbe(off, trace, "off");
    off->SetActive(false);
    AddProbe(GameObject::Create("c"), trace, "disabled")->SetEnabled(false);
    trace.Take();
    world.SendApplicationPause(true);
    // The same callback carries both directions: true is traced as Pause and false as Resume.
    world.SendApplicationPause(false);
    EXPECT_EQ(trace.Take(), (Lines{"on.Pause", "on.Resume"}));
}

// ---- activity in the hierarchy

struct ActiveCase {
    // The flags each object sets on itself, from the top of the chain down; the effective state of
    // the child is all three combined.
    bool grand, parent, child;
};

class ActiveInHierarchy : public coretest::WorldTest, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveInHierarchy, OnlyWhenEveryParentIsActive) {
    const auto& c = GetParam();
    auto* g = GameObject::Create("g");
    auto* p = GameObject::Create("p", g);
    auto* ch = GameObject::Create("c", p);
    auto* probe = AddProbe(ch, trace, "p");
    // The chain starts fully active, so the probe is awake before the flags are applied.
    g->SetActive(c.grand);
    p->SetActive(c.parent);
    ch->SetActive(c.child);
    bool want = c.grand && c.parent && c.child;
    EXPECT_EQ(ch->activeInHierarchy(), want);
    // The child's own flag is untouched by its parents. With the parent off and the child on,
    // activeSelf is true while activeInHierarchy is false.
    EXPECT_EQ(ch->activeSelf(), c.child);
    EXPECT_EQ(p->activeInHierarchy(), c.grand && c.parent);
    EXPECT_EQ(probe->isActiveAndEnabled(), want);
    // Without an argument the search passes over inactive objects; with true, as in the next
    // check, it finds the probe in all cases.
    EXPECT_EQ(ch->GetComponentInChildren<Probe>() != nullptr, want);
    EXPECT_EQ(g->GetComponentInChildren<Probe>(true), probe);
    // Every parent back on: the child follows its own flag.
    g->SetActive(true);
    p->SetActive(true);
    EXPECT_EQ(ch->activeInHierarchy(), c.child);
}

// Three flags give eight combinations, and all eight are listed.
INSTANTIATE_TEST_SUITE_P(AllFlags, ActiveInHierarchy,
                         ::testing::Values(ActiveCase{true, true, true}, ActiveCase{true, true, false},
                                           ActiveCase{true, false, true}, ActiveCase{true, false, false},
                                           ActiveCase{false, true, true}, ActiveCase{false, true, false},
                                           ActiveCase{false, false, true}, ActiveCase{false, false, false}));

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* go = GameObject::Create("a");
    AddProbe(go, trace, "p");
    trace.Take();
    // The object's own flag stays on; the inactive parent makes it inactive, and OnDisable is
    // written inside SetParent.
    go->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(trace.Take(), Lines{"p.OnDisable"});
    // Back to being a root, the object is active again. It was awake before, so only OnEnable
    // follows.
    go->transform()->SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(trace.Take(), Lines{"p.OnEnable"});
}

TEST_F(Lifecycle, ParentingUnderADestroyedObjectIsRefused) {
    auto* dead = GameObject::Create("dead");
    auto* go = GameObject::Create("a");
    // Destroys an object and then, in the same Update, tries to use it as a parent in two ways:
    // for an existing object and for one being created.
    struct Holder : Behaviour {
        Ref<GameObject> dead, child, made;
        void Update() override {
            // The destroyed object turns this handle false, so the attempt is made once.
            if (!dead) return;
            GameObject* d = dead.get();
            DestroyImmediate(d);
            child->transform()->SetParent(d->transform());
            made = GameObject::Create("late", d);
        }
    };
    auto* h = GameObject::Create("h")->AddComponent<Holder>();
    h->dead = dead;
    h->child = go;
    Frames(2);
    ASSERT_TRUE(h->child);
    EXPECT_EQ(go->transform()->parent(), nullptr);
    // Both outcomes are accepted: no object at all, or one that was made without a parent.
    if (h->made) {
        EXPECT_EQ(h->made->transform()->parent(), nullptr);
    }
    // Further frames and a read of the world position check that the refused parent left no trace;
    // the object is still at the origin.
    Frames(2);
    EXPECT_EQ(go->transform()->position(), Vec2(0, 0));
}

// ---- transforms

struct ParentCase {
    const char* name;
    Vec2 pos;
    float rot;
    Vec2 scale;
};

class SetParentKeepsWorld : public coretest::WorldTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(SetParentKeepsWorld, PositionAndRotation) {
    const auto& c = GetParam();
    auto* parent = GameObject::Create("parent");
    parent->transform()->localPosition = c.pos;
    parent->transform()->localRotation = c.rot;
    parent->transform()->localScale = c.scale;
    auto* go = GameObject::Create("a");
    go->transform()->SetPosition({3, 4});
    go->transform()->SetRotation(30);
    // By default SetParent keeps the world placement and works out new local values. Under the
    // mirrored parent at (1, 1), world (3, 4) becomes local (-2, 3), as 1 + -1 * -2 is 3 again.
    go->transform()->SetParent(parent->transform());
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    EXPECT_NEAR(go->transform()->position().x, 3, 1e-4);
    EXPECT_NEAR(go->transform()->position().y, 4, 1e-4);
    EXPECT_NEAR(go->transform()->rotation(), 30, 1e-4);
    // Moving the parent carries the child.
    parent->transform()->Translate({1, 0});
    // Also holds for the turned parents, so Translate moves a root along the world axes and not
    // along its own rotated ones.
    EXPECT_NEAR(go->transform()->position().x, 4, 1e-4);
    // Keeping the local values instead.
    Vec2 local = go->transform()->localPosition;
    // With false the local values stay and the world position jumps. In the case "Moved" the local
    // position is (3 - 10, 4 - 5), so the object ends at (-7, -1). The values are only carried
    // over, hence the exact comparison.
    go->transform()->SetParent(nullptr, false);
    EXPECT_EQ(go->transform()->localPosition, local);
    EXPECT_EQ(go->transform()->position(), local);
}

INSTANTIATE_TEST_SUITE_P(Parents, SetParentKeepsWorld,
                         ::testing::Values(ParentCase{"Moved", {10, 5}, 0, {1, 1}},
                                           ParentCase{"Rotated", {10, 5}, 90, {1, 1}},
                                           ParentCase{"ScaledAndRotated", {-2, 7}, 45, {2, 2}},
                                           ParentCase{"Mirrored", {1, 1}, 0, {-1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, SetParentRefusesACycle) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a);
    coretest::LogCapture log;
    // The link would make a its own ancestor, and a walk up the parents would never end. The call
    // leaves both links as they were and logs the reason.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_TRUE(log.Contains("descendant"));
}

// ---- templates

struct Stats : Cloneable<Stats> {
    int hp = 0;
    std::string label;
};
// Derives from Behaviour directly, so Instantiate has no way to copy it.
struct Plain : Behaviour {};

TEST_F(Lifecycle, InstantiateCopiesASceneObjectWithItsChildren) {
    auto* tpl = GameObject::Create("Hero");
    tpl->tag = "Player";
    tpl->layer = 3;
    tpl->AddComponent<Stats>()->hp = 42;
    auto* arm = GameObject::Create("Arm", tpl);
    arm->transform()->localPosition = {1, 0};
    arm->AddComponent<Stats>()->label = "arm";
    auto* hidden = GameObject::Create("Hidden", tpl);
    hidden->SetActive(false);

    auto* holder = GameObject::Create("Holder");
    holder->transform()->localPosition = {100, 0};
    // The placement is in world terms despite the parent: under a holder at (100, 0) the clone
    // must still stand at (5, 5), which makes its local position (-95, 5).
    GameObject* clone = Instantiate(tpl, {5, 5}, 90, holder->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, tpl);
    EXPECT_EQ(clone->name, "Hero(Clone)");
    EXPECT_EQ(clone->tag, "Player");
    EXPECT_EQ(clone->layer, 3);
    EXPECT_EQ(clone->transform()->parent(), holder->transform());
    EXPECT_NEAR(clone->transform()->position().x, 5, 1e-4);
    EXPECT_NEAR(clone->transform()->position().y, 5, 1e-4);
    EXPECT_NEAR(clone->transform()->rotation(), 90, 1e-4);
    ASSERT_NE(clone->GetComponent<Stats>(), nullptr);
    // A separate component with equal values, not the template's own one shared.
    EXPECT_NE(clone->GetComponent<Stats>(), tpl->GetComponent<Stats>());
    EXPECT_EQ(clone->GetComponent<Stats>()->hp, 42);
    // Inactive children are copied and counted too, so this is Arm and Hidden.
    ASSERT_EQ(clone->transform()->childCount(), 2);
    Transform* cloneArm = clone->transform()->Find("Arm");
    ASSERT_NE(cloneArm, nullptr);
    EXPECT_EQ(cloneArm->gameObject()->GetComponent<Stats>()->label, "arm");
    EXPECT_NEAR(cloneArm->position().x, 5, 1e-4);  // rotated by 90: local x becomes world y
    // The arm's offset of 1 along local x turns into world y, so 5 + 1 gives 6.
    EXPECT_NEAR(cloneArm->position().y, 6, 1e-4);
    EXPECT_FALSE(clone->transform()->Find("Hidden")->gameObject()->activeSelf());
    // The copy lives on its own.
    clone->GetComponent<Stats>()->hp = 1;
    EXPECT_EQ(tpl->GetComponent<Stats>()->hp, 42);
    Ref<GameObject> rc = clone;
    DestroyImmediate(tpl);
    // The clone holds on to nothing in the template, so destroying the template leaves it alive.
    EXPECT_TRUE(rc);
}

TEST_F(Lifecycle, InstantiateWarnsAboutComponentsThatCannotBeCopied) {
    auto* tpl = GameObject::Create("T");
    tpl->AddComponent<Plain>();
    coretest::LogCapture log;
    // A component that cannot be copied does not stop the call: the clone is made without it and a
    // warning is logged.
    GameObject* clone = Instantiate(tpl, {0, 0});
    EXPECT_EQ(clone->GetComponent<Plain>(), nullptr);
    EXPECT_TRUE(log.Contains("cannot be copied"));
}

TEST_F(Lifecycle, InstantiateAsAChildOfItsOwnTemplate) {
    auto* tpl = GameObject::Create("T");
    GameObject::Create("leaf", tpl);
    // The clone becomes a child of the very object being copied. It must not copy itself along, or
    // the copying would feed on its own result: the template ends with leaf and clone, the clone
    // with leaf alone.
    GameObject* clone = Instantiate(tpl, {0, 0}, 0, tpl->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(tpl->transform()->childCount(), 2);
    EXPECT_EQ(clone->transform()->childCount(), 1);
}

TEST_F(Lifecycle, InstantiatePrefabAtAPlacementUnderAParent) {
    world.RegisterPrefab("Spark", [](GameObject& root) {
        root.AddComponent<Stats>()->hp = 7;
        GameObject::Create("glow", &root)->transform()->localPosition = {0, 1};
    });
    auto* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {10, 0};
    parent->transform()->localScale = {2, 2};
    // World (12, 2) under a parent at (10, 0) with scale 2 gives local (1, 1). The glow sits 1
    // above the root in local terms, so its world y is 2 + 2 * 1 = 4.
    GameObject* go = world.Instantiate("Spark", {12, 2}, 0, parent->transform());
    ASSERT_NE(go, nullptr);
    // A prefab's object takes the registered name as it is, without the "(Clone)" that a copied
    // scene object gets.
    EXPECT_EQ(go->name, "Spark");
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    EXPECT_NEAR(go->transform()->position().x, 12, 1e-4);
    EXPECT_NEAR(go->transform()->position().y, 2, 1e-4);
    EXPECT_NEAR(go->transform()->Find("glow")->position().y, 4, 1e-4);  // scaled by the parent
    EXPECT_EQ(go->GetComponent<Stats>()->hp, 7);
    EXPECT_TRUE(go->activeInHierarchy());

    coretest::LogCapture log;
    // An unknown name yields nullptr, so callers must check the result; the log message carries
    // the name.
    EXPECT_EQ(world.Instantiate("Nothing", {0, 0}, 0), nullptr);
    EXPECT_TRUE(log.Contains("Nothing"));
}

}  // namespace
