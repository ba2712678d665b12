// Physics of a fight frame: two fighters moved by code, 20 flying trigger skill objects taken
// from and returned to a pool, the arena's walls and floor, and six sensing rays per fighter.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics2d.h"
#include "engine/pool/pool.h"

namespace {

using namespace ae;

constexpr float kFrame = 1.f / 60.f;

// Returns the skill object to the pool when it reaches the opponent.
class Shot : public Cloneable<Shot> {
public:
    std::string targetTag;
    // Contacts with anything but the opponent's tag are ignored. A hit gives the object back
    // during the callback, and Arena::Frame refills its slot after the step.
    void OnTriggerEnter2D(Collider2D* other) override {
        if (!other->gameObject()->CompareTag(targetTag)) return;
        ++hits;
        Pools::Despawn(gameObject());
    }
    // Shared by all shots and kept between arenas, so the benchmark clears it after its warm-up.
    static inline int hits = 0;
};

struct Arena {
    World world;
    GameObject* fighters[2];
    GameObject* shotTemplate;
    SpawnPool* pool;
    std::vector<Ref<GameObject>> shots;
    int frame = 0;

    Arena() {
        // The fixed step equals the time passed to Step, so physics and frames advance at the same
        // rate.
        world.time.fixedDeltaTime = kFrame;
        auto wall = [](const char* n, Vec2 p, Vec2 s, int layer) {
            auto* go = GameObject::Create(n);
            go->layer = layer;
            go->transform()->SetPosition(p);
            go->AddComponent<BoxCollider2D>()->size = s;
        };
        wall("left", {-37, 0}, {1, 60}, Layers::kBorder);
        wall("right", {37, 0}, {1, 60}, Layers::kBorder);
        wall("floor", {0, -12}, {80, 1}, Layers::kBorder);
        wall("ground", {0, -11}, {80, 1}, Layers::kGround);
        const char* tags[2] = {"Player", "Enemy"};
        for (int i = 0; i < 2; ++i) {
            auto* f = GameObject::Create(tags[i]);
            f->tag = tags[i];
            f->layer = i == 0 ? Layers::kPlayer : Layers::kEnemy;
            f->transform()->SetPosition({i == 0 ? -8.f : 8.f, 0});
            auto* c = f->AddComponent<BoxCollider2D>();
            c->size = {1.5f, 3};
            c->isTrigger = true;
            fighters[i] = f;
        }
        pool = Pools::Create("PlayerSkillPool");
        shotTemplate = GameObject::Create("shot");
        // The template is switched off before it gets its components, so only the copies spawned
        // from it fly and hit.
        shotTemplate->SetActive(false);
        auto* rb = shotTemplate->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        auto* col = shotTemplate->AddComponent<CircleCollider2D>();
        col->radius = 0.4f;
        col->isTrigger = true;
        shotTemplate->AddComponent<Shot>();
        for (int i = 0; i < 20; ++i) Launch(i);
    }
    // Fills slot i: even slots fly right from the player, odd ones left from the enemy. Heights
    // run from 1 below the fighter's centre (slot 0) to 0.9 above it (slot 19), within the
    // 3-unit-tall collider. Layer, tag and velocity are set on every launch because a pooled
    // object may last have flown for the other side.
    void Launch(int i) {
        bool fromPlayer = i % 2 == 0;
        GameObject* from = fighters[fromPlayer ? 0 : 1];
        Vec2 p = from->transform()->position() + Vec2{0, -1.f + 0.1f * float(i)};
        GameObject* s = pool->Spawn(shotTemplate, p, 0);
        s->layer = fromPlayer ? Layers::kPlayer : Layers::kEnemy;
        s->GetComponent<Shot>()->targetTag = fromPlayer ? "Enemy" : "Player";
        s->GetComponent<Rigidbody2D>()->SetVelocity({fromPlayer ? 14.f : -14.f, 0});
        if (static_cast<std::size_t>(i) >= shots.size()) shots.resize(static_cast<std::size_t>(i) + 1);
        shots[static_cast<std::size_t>(i)] = s;
    }
    // Casts one ray at the opponent and five along the axes. The target mask also covers the
    // opponent's shots, which share its layer. DoNotOptimize keeps the unused results from being
    // optimised away.
    void Sense(GameObject* self, GameObject* other, std::uint32_t target) {
        Vec2 p = self->transform()->position();
        Vec2 d = (other->transform()->position() - p).Normalized();
        const std::uint32_t border = Layers::Bit(Layers::kBorder), ground = Layers::Bit(Layers::kGround);
        benchmark::DoNotOptimize(Physics2D::Raycast(p, d, 3, target));
        benchmark::DoNotOptimize(Physics2D::Raycast(p, {-1, 0}, 6, border));
        benchmark::DoNotOptimize(Physics2D::Raycast(p, {1, 0}, 6, border));
        benchmark::DoNotOptimize(Physics2D::Raycast(p, {0, 1}, 6, border));
        benchmark::DoNotOptimize(Physics2D::Raycast(p, {0, -1}, 4, border));
        benchmark::DoNotOptimize(Physics2D::Raycast(p, {0, -1}, 2.5f, ground));
    }
    void Frame() {
        ++frame;
        // The direction flips every 90 frames, so each fighter drifts about 4.5 units and comes
        // back, the two mirroring each other. The player's vertical bob runs from -0.03 to 0.03
        // and sums to zero over seven frames, so its height does not wander.
        float sway = (frame / 90) % 2 ? 0.05f : -0.05f;
        fighters[0]->transform()->Translate({sway, 0.01f * (frame % 7 - 3)});
        fighters[1]->transform()->Translate({-sway, 0});
        Sense(fighters[0], fighters[1], Layers::Bit(Layers::kEnemy));
        Sense(fighters[1], fighters[0], Layers::Bit(Layers::kPlayer));
        world.Step(kFrame);
        for (int i = 0; i < 20; ++i) {
            GameObject* s = shots[static_cast<std::size_t>(i)].get();
            // Checked after the step, so a slot emptied by a hit is refilled in the same frame and
            // 20 shots are in play for the next one. A shot that missed is returned at 30 units
            // from the centre, before the side walls, whose inner faces are at 36.5.
            if (!s || !s->activeSelf() || std::abs(s->transform()->position().x) > 30) {
                if (s && s->activeSelf()) pool->Despawn(s);
                Launch(i);
            }
        }
    }
};

// The fighters face each other across the arena, so the shots from each side cross and hit.
void BM_FightFramePhysics(benchmark::State& state) {
    Arena a;
    // Two seconds of warm-up: a shot needs little more than one to cross the 16 units between the
    // fighters at speed 14, so hits and relaunches are under way when timing starts.
    for (int i = 0; i < 120; ++i) a.Frame();
    Shot::hits = 0;
    for (auto _ : state) a.Frame();
    state.counters["hits/frame"] = benchmark::Counter(Shot::hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FightFramePhysics)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Arena a;
    // One frame steps the world before the casts; nothing moves afterwards, so every iteration
    // repeats the same query, from about x = -8 to 12, past the enemy near 8.
    a.Frame();
    Vec2 p = a.fighters[0]->transform()->position();
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::Raycast(p, {1, 0}, 20, Layers::kAllMask));
}
BENCHMARK(BM_Raycast);

}  // namespace
