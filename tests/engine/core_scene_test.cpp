// Scenes by build index: loads with an activation delay, kept objects, failing builders, and
// finding objects across the loaded scenes.
#include <stdexcept>

#include "core_support.h"
#include "engine/core/time.h"
#include "engine/device/scene_loader.h"

using namespace ae;
using coretest::AddProbe;
using coretest::LogCapture;
using coretest::Probe;
using Lines = std::vector<std::string>;

namespace {

// Tells which builder made the object found, so a test can check the contents of the world and not
// just the scene index it reports.
struct Marker : Behaviour {
    int scene = -1;
};

// Registers scenes 0 to 2, whose builders write to the trace before they create anything. The
// order of trace lines thus shows teardown, build and notice relative to one another.
class Scenes : public coretest::WorldTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i)
            world.RegisterScene(i, "scene" + std::to_string(i), [this, i] {
                // The index is captured by value, because the builder runs long after the loop has
                // ended, and again on each load of its scene.
                trace.Add("build" + std::to_string(i));
                auto* go = GameObject::Create("root" + std::to_string(i));
                go->AddComponent<Marker>()->scene = i;
                AddProbe(go, trace, "s" + std::to_string(i));
                // Reports success. A builder that returns false makes the load fail.
                return true;
            });
        sub_ = world.sceneLoaded.Subscribe([this](SceneInfo s, LoadSceneMode) {
            // The builder's objects exist when the notice comes.
            auto* m = FindObjectOfType<Marker>();
            // The suffix appears only if the marker found belongs to the scene just loaded. A
            // leftover of the old scene, or no marker, gives a plain line that the tests do not
            // accept.
            trace.Add("loaded" + std::to_string(s.buildIndex) + (m && m->scene == s.buildIndex ? "+objects" : ""));
        });
    }
    // Gives -1 when no marker can be found, which is no valid build index here.
    int ActiveMarker() {
        auto* m = FindObjectOfType<Marker>();
        return m ? m->scene : -1;
    }
    EventToken sub_ = 0;
};

TEST_F(Scenes, LoadSceneBuildsAtOnceBetweenFrames) {
    // Outside a world step the load is complete on return. The trace has no Start line, as no
    // frame has run yet.
    world.LoadScene(1);
    EXPECT_EQ(world.activeScene().buildIndex, 1);
    EXPECT_EQ(world.activeScene().name, "scene1");
    EXPECT_EQ(trace.Take(), (Lines{"build1", "s1.Awake", "s1.OnEnable", "loaded1+objects"}));
}

struct DelayCase {
    const char* name;
    float dt;
    int frame;  // the frame in which the new scene replaces the old
};

class AsyncLoad : public Scenes, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(AsyncLoad, ActivatesInTheFirstFrameAfterTheDelay) {
    const auto& c = GetParam();
    world.LoadScene(1);
    Ref<GameObject> old = GameObject::Find("root1");
    auto* keeper = GameObject::Create("keeper");
    AddProbe(keeper, trace, "keep");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> kept = keeper;
    // Added after its parent was marked as kept, so it tests that being in the kept tree is
    // enough.
    Ref<GameObject> keptChild = GameObject::Create("keptChild", keeper);
    world.Step(c.dt);
    // Drops the lines of the first load and frame, leaving only those of the switch for the order
    // checks below.
    trace.Take();

    Time::SetTimeScale(0);  // the delay is real time: a paused game still loads
    auto op = world.LoadSceneAsync(2, 2.0f);
    ASSERT_TRUE(op);
    int frames = 0;
    // The limit turns a load that never completes into a failed check instead of a hanging test.
    while (!op->isDone && frames < 1000) {
        world.Step(c.dt);
        ++frames;
        if (!op->isDone) {
            EXPECT_TRUE(old) << "frame " << frames;
            // Progress stays at or below 0.9 while the old scene is still there; it reads 1 only
            // once the switch is done.
            EXPECT_LE(op->progress, 0.9f);
        }
    }
    // The delay divided by the frame time: 2 s is 20 frames of 0.1 s or 120 of 1/60 s.
    EXPECT_EQ(frames, c.frame);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(op->progress, 1.f);
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_EQ(world.activeScene().buildIndex, 2);
    EXPECT_EQ(ActiveMarker(), 2);
    auto lines = trace.Take();
    // Gives the position of a line, or lines.size() when it is absent. A missing loaded line would
    // therefore pass the less-than check, and the check that it is the last line is what catches
    // it.
    auto at = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) - lines.begin(); };
    // The old objects are gone before the new builder runs, so a builder does not find what it is
    // about to replace.
    EXPECT_LT(at("s1.OnDestroy"), at("build2"));
    EXPECT_LT(at("build2"), at("loaded2+objects"));
    EXPECT_EQ(at("loaded2+objects"), static_cast<long>(lines.size()) - 1);
    // Being kept means untouched: the object is neither destroyed nor disabled and enabled again
    // on the way.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "keep.OnDestroy"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "keep.OnDisable"), 0);

    // The next scene switch keeps the object too.
    world.LoadScene(0);
    EXPECT_TRUE(kept);
    EXPECT_EQ(ActiveMarker(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AsyncLoad,
                         ::testing::Values(DelayCase{"TenthFrames", 0.1f, 20}, DelayCase{"At60Fps", 1.f / 60, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, LoadRequestedInsideAFrameHappensAtItsEnd) {
    world.LoadScene(0);
    struct Loader : Behaviour {
        // Runs in the middle of a step, so the load only gets noted. The object this code belongs
        // to must still exist when LoadScene returns.
        void Update() override {
            World::Current().LoadScene(1);
            EXPECT_NE(GameObject::Find("root0"), nullptr);
        }
    };
    Ref<Loader> rl = GameObject::Find("root0")->AddComponent<Loader>();
    // The switch happens before this step returns, and the loader goes with the scene that held
    // it.
    world.Step(0.02f);
    EXPECT_FALSE(rl);
    EXPECT_EQ(ActiveMarker(), 1);
}

// Whoever asks (a loader, the world itself), a load under way is not restarted or replaced.
TEST_F(Scenes, ALoadUnderWayIgnoresFurtherLoads) {
    world.LoadScene(0);
    auto* a = GameObject::Create("loaderA")->AddComponent<SceneLoader>();
    auto* b = GameObject::Create("loaderB")->AddComponent<SceneLoader>();
    // Both loaders have to survive the switch, since they are still used through plain pointers
    // afterwards.
    DontDestroyOnLoad(a->gameObject());
    DontDestroyOnLoad(b->gameObject());
    a->SetIndex(1);
    a->SetDelay(1.f);
    // Has another target and sets no delay of its own, so if its request got through, the load
    // would end early or in the wrong scene.
    b->SetIndex(2);
    EXPECT_FALSE(SceneLoader::LaunchUnderWay());
    EXPECT_TRUE(a->Load());
    auto op = a->operation();
    EXPECT_TRUE(SceneLoader::LaunchUnderWay());
    int steps = 0;
    for (; !op->isDone && steps < 100; ++steps) {
        EXPECT_FALSE(a->Load());
        EXPECT_FALSE(b->Load());
        // The request for scene 2 is answered with the operation for scene 1 that is already
        // running, so a caller gets something valid to wait on.
        EXPECT_EQ(world.LoadSceneAsync(2), op);
        EXPECT_EQ(a->operation(), op);
        world.Step(0.25f);
    }
    // At 0.25 s a step the delay takes 4 steps, and one more is allowed. Since a request comes
    // before each step, a restarted delay would never run out.
    EXPECT_LE(steps, 5);  // the one-second delay of the first load, never restarted
    EXPECT_EQ(ActiveMarker(), 1);
    EXPECT_FALSE(SceneLoader::LaunchUnderWay());
    EXPECT_TRUE(b->Load());  // a new load once the last is done
}

TEST_F(Scenes, UnknownBuildIndexIsLogged) {
    world.LoadScene(0);
    LogCapture log;
    // Even an unknown index gives an operation, already done and failed, so a caller that waits on
    // it does not wait for ever. The delay is not waited out.
    auto op = world.LoadSceneAsync(9, 1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    world.LoadScene(9);
    EXPECT_TRUE(log.Contains("9"));
    // Neither request has disturbed the scene that was loaded.
    EXPECT_EQ(ActiveMarker(), 0);
}

struct FailCase {
    const char* name;
    // Makes an object first and then fails, so there is something half built to clean up.
    std::function<bool()> builder;
};

class FailingBuilder : public Scenes, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailingBuilder, IsLoggedAndThePreviousSceneIsRebuilt) {
    world.RegisterScene(5, "broken", GetParam().builder);
    world.LoadScene(1);
    // Forgets the first build of scene 1, so that the counts below see only the rebuild.
    trace.Take();
    LogCapture log;
    auto op = world.LoadSceneAsync(5);
    for (int i = 0; i < 5 && !op->isDone; ++i) world.Step(0.1f);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(log.Contains("broken"));
    // The old scene was already torn down when the builder failed, so it is built anew and becomes
    // the active one again.
    EXPECT_EQ(world.activeScene().buildIndex, 1);
    EXPECT_EQ(ActiveMarker(), 1);
    EXPECT_EQ(GameObject::Find("half"), nullptr) << "what the failed builder made is gone";
    auto lines = trace.Take();
    // Exactly one rebuild, with its own notice, as after a normal load.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "build1"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "loaded1+objects"), 1);
    // One more step shows that no load is left over to run again.
    world.Step(0.1f);
    EXPECT_EQ(world.activeScene().buildIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingBuilder,
                         ::testing::Values(FailCase{"ReturnsFalse",
                                                    [] {
                                                        GameObject::Create("half");
                                                        return false;
                                                    }},
                                           FailCase{"Throws",
                                                    []() -> bool {
                                                        GameObject::Create("half");
                                                        // An exception must count as a failed load and not
                                                        // leave the world's step. The lambda names its
                                                        // return type because without a return statement it
                                                        // would be deduced as void.
                                                        throw std::runtime_error("bad value");
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, BuildersThatFailInTurnDoNotLoopForever) {
    bool firstOk = true;
    world.RegisterScene(6, "flaky", [&] {
        // Copies the flag before clearing it, so the first build succeeds and each later one
        // fails.
        bool ok = firstOk;
        firstOk = false;
        return ok;
    });
    world.RegisterScene(7, "broken", [] { return false; });
    world.LoadScene(6);
    LogCapture log;
    world.LoadScene(7);  // 7 fails, and 6 fails to build again
    EXPECT_TRUE(log.Contains("broken"));
    EXPECT_TRUE(log.Contains("flaky"));
    // With neither scene built, the world must still be able to run a frame.
    world.Step(0.1f);
}

TEST_F(Scenes, FailingFirstSceneLeavesAnEmptyWorld) {
    world.RegisterScene(7, "broken", [] {
        GameObject::Create("half");
        return false;
    });
    LogCapture log;
    world.LoadScene(7);
    EXPECT_TRUE(log.Contains("broken"));
    // There is no earlier scene to go back to, so what the builder made is removed and nothing
    // takes its place.
    EXPECT_EQ(world.ObjectCount(), 0u);
    world.Step(0.1f);
}

TEST_F(Scenes, FindObjectOfTypeAcrossLoadedScenes) {
    auto* keeper = GameObject::Create("keeper");
    // Its trace pointer stays null, so this probe writes no lines and serves only to be found.
    keeper->AddComponent<Probe>()->id = "kept";
    DontDestroyOnLoad(keeper);
    world.LoadScene(1);
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Probe>()->id = "hidden";
    hidden->SetActive(false);

    auto* found = FindObjectOfType<Probe>();
    ASSERT_NE(found, nullptr);
    std::vector<std::string> active;
    for (auto* p : world.FindObjectsOfType<Probe>()) active.push_back(p->id);
    // Sorted because the test does not rely on the order in which objects are found.
    std::sort(active.begin(), active.end());
    EXPECT_EQ(active, (Lines{"kept", "s1"}));
    // With inactive objects included the hidden one joins the kept one and s1, making 3.
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 3u);

    keeper->SetActive(false);
    // Now the three probes all sit on inactive objects, so the plain search finds nothing and only
    // the one that includes inactive objects does.
    GameObject::Find("root1")->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    ASSERT_NE(FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
}

TEST_F(Scenes, DontDestroyOnLoadKeepsTheWholeTree) {
    world.LoadScene(0);
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    DontDestroyOnLoad(child);  // applies to its root
    Ref<GameObject> r = root, c = child;
    world.LoadScene(1);
    EXPECT_TRUE(r);
    EXPECT_TRUE(c);
    // An object moved under a kept one is kept with it.
    auto* moved = GameObject::Create("moved");
    // Created in scene 1, it would go with that scene; its new parent is what carries it over.
    moved->transform()->SetParent(root->transform());
    Ref<GameObject> m = moved;
    world.LoadScene(2);
    EXPECT_TRUE(m);
}

struct Manager : Behaviour {
    // Set in Awake and not cleared on destroy. The Ref itself reads as absent once its target is
    // gone, which is what code holding such a handle depends on.
    static inline Ref<Manager> Instance;
    void Awake() override { Instance = this; }
};

TEST_F(Scenes, SceneInstanceHandleReadsAbsentAfterTheSwitch) {
    world.RegisterScene(4, "battle", [] {
        GameObject::Create("mgr")->AddComponent<Manager>();
        return true;
    });
    world.LoadScene(4);
    EXPECT_TRUE(Manager::Instance);
    world.LoadScene(1);
    EXPECT_FALSE(Manager::Instance);
    // The static outlives this test's world, so it is emptied here to carry nothing into the next
    // test.
    Manager::Instance.reset();
}

}  // namespace
