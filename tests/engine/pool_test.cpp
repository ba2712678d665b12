/*
 * Checks that a pool hands out copies of a template, takes them back and reuses them as if new.
 * Spawn gives an active copy and Despawn makes it idle under the pool. The next Spawn of the same
 * template returns that very object with a higher generation, which lets late callers notice that
 * their use is over. The tests follow object identity, generations and lifecycle counts through
 * these rounds, then cover parents, scene changes and the limit on instances.
 */
#include "engine/pool/pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace ae;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Counts its lifecycle calls and ticks a routine while enabled.
class Probe : public Cloneable<Probe> {
public:
    int enables = 0, disables = 0, awakes = 0, ticks = 0;
    // Makes the routine return its own object to the pool on its next tick.
    bool despawnSelfInRoutine = false;
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        // A new routine starts with each enable. If despawning did not end the old one, a reused
        // instance would tick twice per frame.
        StartCoroutine(Tick());
    }
    void OnDisable() override { ++disables; }
    Routine Tick() {
        for (;;) {
            // Waits before counting, so enabling alone adds nothing and three steps give three
            // ticks.
            co_await NextFrame();
            ++ticks;
            if (despawnSelfInRoutine) {
                Pools::Despawn(gameObject());
                ++ticks;  // the step finishes; nothing after it runs
            }
        }
    }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        pool = Pools::Create("PlayerSkillPool");
        shot = GameObject::Create("shot");
        shot->SetActive(false);  // scene templates wait inactive
        shot->AddComponent<Probe>();
        // Position and scale differ from the defaults, so a test can tell values taken from the
        // template from those of a bare object.
        shot->transform()->SetPosition({7, 1});
        shot->transform()->localScale = {2, 2};
        blast = GameObject::Create("blast");
        blast->SetActive(false);
    }
    World world;
    SpawnPool* pool = nullptr;
    GameObject* shot = nullptr;
    GameObject* blast = nullptr;
};

TEST_F(PoolTest, ReturnedInstancesAreReusedWithANewGeneration) {
    GameObject* a = pool->Spawn(shot, {1, 2}, 30);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(shot->activeSelf());  // the template is left alone
    EXPECT_EQ(a->transform()->position(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(a->transform()->rotation(), 30);
    auto* item = a->GetComponent<PoolItem>();
    ASSERT_NE(item, nullptr);
    // The first use has generation 1. Reuse raises it on the same PoolItem, so the pointer kept
    // here stays good for the checks below.
    EXPECT_EQ(item->generation, 1u);
    EXPECT_TRUE(item->spawned);
    EXPECT_EQ(item->pool(), pool);

    GameObject* b = pool->Spawn(shot, {0, 0}, 0);  // a second one out at the same time
    EXPECT_NE(a, b);
    GameObject* c = pool->Spawn(blast, {0, 0}, 0);  // another template never shares copies
    EXPECT_NE(c, a);
    EXPECT_EQ(pool->spawnedCount(), 3);

    // Changed on purpose: the reused copy has to come back with the template's scale of 2.
    a->transform()->localScale = {9, 9};
    EXPECT_TRUE(pool->Despawn(a));
    EXPECT_FALSE(item->spawned);
    EXPECT_FALSE(a->activeSelf());
    GameObject* again = pool->Spawn(shot, {5, 5}, 0);
    EXPECT_EQ(again, a);
    EXPECT_EQ(item->generation, 2u);
    EXPECT_EQ(a->transform()->position(), (Vec2{5, 5}));
    EXPECT_EQ(a->transform()->localScale, (Vec2{2, 2}));  // starts like a new copy
    auto* probe = a->GetComponent<Probe>();
    // Awake ran once because the object was never rebuilt, while each spawn enabled it again.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 2);
}

TEST_F(PoolTest, SecondReturnIsHarmlessAndAStaleGenerationReturnsNothing) {
    GameObject* a = pool->Spawn(shot, {0, 0}, 0);
    auto* probe = a->GetComponent<Probe>();
    // Taken while the first use is out. It stands for code that remembers a use and tries to end
    // it later.
    std::uint32_t first = Pools::Generation(a);
    EXPECT_TRUE(Pools::Despawn(a));
    EXPECT_FALSE(Pools::Despawn(a));
    EXPECT_FALSE(pool->Despawn(a, first));
    // The refused returns did not disable the object a second time.
    EXPECT_EQ(probe->disables, 1);

    // A completion that waited across a reuse must not return the new use.
    GameObject* reused = pool->Spawn(shot, {0, 0}, 0);
    ASSERT_EQ(reused, a);
    EXPECT_FALSE(Pools::Despawn(a, first));
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(Pools::Despawn(a, Pools::Generation(a)));
}

TEST_F(PoolTest, ReturningEndsTheRoutinesOfTheInstance) {
    GameObject* a = pool->Spawn(shot, {0, 0}, 0);
    auto* probe = a->GetComponent<Probe>();
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    EXPECT_EQ(probe->ticks, 3);
    pool->Despawn(a);
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    EXPECT_EQ(probe->ticks, 3);

    // An instance may return itself from its own routine.
    pool->Spawn(shot, {0, 0}, 0);
    probe->despawnSelfInRoutine = true;
    world.Step(kFrame);
    EXPECT_FALSE(a->activeSelf());
    // Three ticks from before, then one ahead of the despawn and one after it within the same
    // step.
    EXPECT_EQ(probe->ticks, 5);
    world.Step(kFrame);
    EXPECT_EQ(probe->ticks, 5);
}

TEST_F(PoolTest, ChildSpawnMovesWithItsParentAndComesBackUnderThePool) {
    auto* fighter = GameObject::Create("fighter");
    fighter->transform()->SetPosition({10, 0});
    // Spawning under a parent keeps this as a local offset: 10 + 1 = 11, and 13 once the parent
    // has moved by 2.
    shot->transform()->localPosition = {1, 0};
    GameObject* a = pool->Spawn(shot, fighter->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->parent(), fighter->transform());
    EXPECT_EQ(a->transform()->position(), (Vec2{11, 0}));
    fighter->transform()->Translate({2, 0});
    EXPECT_EQ(a->transform()->position(), (Vec2{13, 0}));

    pool->Despawn(a);
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    Destroy(fighter);  // the idle copy does not go with its former parent
    // Destroy is carried out during a step, so the check for survival has to come after one. The
    // copy lives because it was moved under the pool first.
    world.Step(kFrame);
    ASSERT_TRUE(a->IsAlive());
    EXPECT_EQ(pool->Spawn(shot, {3, 3}, 0), a);
    EXPECT_EQ(a->transform()->parent(), pool->transform());
}

TEST_F(PoolTest, SpawnWhereTheTemplateStands) {
    shot->transform()->SetRotation(45);
    GameObject* a = pool->Spawn(shot);
    EXPECT_EQ(a->transform()->position(), (Vec2{7, 1}));
    EXPECT_FLOAT_EQ(a->transform()->rotation(), 45);
}

TEST_F(PoolTest, ReturnAllAndForeignObjects) {
    GameObject* a = pool->Spawn(shot, {0, 0}, 0);
    GameObject* b = pool->Spawn(blast, {0, 0}, 0);
    pool->DespawnAll();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool->spawnedCount(), 0);
    // Copies of both templates are counted together.
    EXPECT_EQ(pool->idleCount(), 2);

    auto warns = Log::Count(LogLevel::Warn);
    auto* stranger = GameObject::Create("stranger");
    // An object from outside is refused with a warning and left active, not switched off by
    // mistake.
    EXPECT_FALSE(pool->Despawn(stranger));
    EXPECT_FALSE(Pools::Despawn(stranger));
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_GT(Log::Count(LogLevel::Warn), warns);

    auto* other = Pools::Create("OtherPool");
    // Even a pooled object goes back only to the pool that made it.
    EXPECT_FALSE(other->Despawn(pool->Spawn(shot, {0, 0}, 0)));
}

TEST_F(PoolTest, NamedAndBuiltTemplatesAreReusedToo) {
    int built = 0;
    world.RegisterPrefab("spark", [&](GameObject& g) {
        // Counts runs of the builder: two spawns with a return between them build only once.
        ++built;
        g.name = "spark";
    });
    GameObject* s = pool->Spawn("spark", {0, 0}, 0);
    ASSERT_NE(s, nullptr);
    pool->Despawn(s);
    EXPECT_EQ(pool->Spawn("spark", {1, 0}, 0), s);
    EXPECT_EQ(built, 1);

    Prefab dust = [&](GameObject& g) { g.name = "dust"; };
    // The same Prefab object is passed both times, and the pool recognises it.
    GameObject* d = pool->Spawn(dust, {0, 0}, 0);
    pool->Despawn(d);
    EXPECT_EQ(pool->Spawn(dust, {0, 0}, 0), d);
    EXPECT_EQ(pool->Spawn("no such template", {0, 0}, 0), nullptr);
}

TEST_F(PoolTest, PoolsByNameLiveWithTheirScene) {
    EXPECT_TRUE(Pools::Exists("PlayerSkillPool"));
    EXPECT_EQ(Pools::Get("PlayerSkillPool"), pool);
    auto warns = Log::Count(LogLevel::Warn);
    EXPECT_EQ(Pools::Get("Missing"), nullptr);
    EXPECT_GT(Log::Count(LogLevel::Warn), warns);
    EXPECT_FALSE(Pools::Exists("Missing"));

    GameObject* shotCopy = pool->Spawn(shot, {0, 0}, 0);
    // A Ref turns false when its object is destroyed. A plain pointer could not be checked after
    // the scene change.
    Ref<GameObject> kept(shotCopy);
    auto* lasting = Pools::Create("LastingPool");
    // Keeps this pool and the idle copies beneath it through the scene change.
    DontDestroyOnLoad(lasting->gameObject());
    Ref<GameObject> lastingCopy(lasting->Spawn(blast, {0, 0}, 0));
    lasting->Despawn(lastingCopy.get());

    world.RegisterScene(1, "Next", [] { return true; });
    // The change is complete when the call returns; no step is needed before the checks.
    world.LoadScene(1);
    EXPECT_FALSE(Pools::Exists("PlayerSkillPool"));
    EXPECT_FALSE(kept);
    EXPECT_TRUE(Pools::Exists("LastingPool"));
    ASSERT_TRUE(lastingCopy);
    // The template was a scene object and is gone; the idle copy is still there.
    EXPECT_EQ(lasting->idleCount(), 1);
}

}  // namespace

// However many spawns are asked for, a pool makes at most its cap of instances; returned ones
// are still handed out again.
TEST(PoolCap, SpawnsPastTheCapGiveNothingOnceLoggedAndReuseStillWorks) {
    World world;
    SpawnPool* pool = Pools::Create("Busy");
    GameObject* blast = GameObject::Create("blast");
    blast->SetActive(false);
    std::vector<std::string> errors;
    // Collects the error texts so that their exact number and wording can be compared.
    int sink = Log::AddSink([&](const LogEntry& e) {
        if (e.level == LogLevel::Error) errors.push_back(e.text);
    });
    std::vector<GameObject*> out;
    for (int i = 0; i < SpawnPool::kMaxInstances; ++i) out.push_back(pool->Spawn(blast, {0, 0}, 0));
    EXPECT_EQ(std::count(out.begin(), out.end(), nullptr), 0);
    EXPECT_EQ(pool->Spawn(blast, {0, 0}, 0), nullptr);
    EXPECT_EQ(pool->Spawn(blast, {0, 0}, 0), nullptr);
    // Two spawns were refused but only the first was logged.
    EXPECT_EQ(errors, (std::vector<std::string>{"Pool Busy holds 1000 instances; nothing more is spawned"}));
    pool->Despawn(out[5]);
    // Reuse makes no new instance, so it works even at the cap.
    EXPECT_EQ(pool->Spawn(blast, {0, 0}, 0), out[5]);
    EXPECT_EQ(pool->spawnedCount(), SpawnPool::kMaxInstances);
    // The sink refers to the local list of errors, so it must be gone before that list is.
    Log::RemoveSink(sink);
}
