#pragma once
// The 2D physics world: a Box2D world stepped on the fixed step, with layers, triggers and rays.
//
// Each fixed step: transforms moved by code are pushed to their bodies, the world steps,
// dynamic and kinematic bodies write their poses back, then trigger overlaps are compared with
// the previous step's and OnTriggerEnter2D / OnTriggerExit2D go to every Behaviour of both
// objects from a queued list (a callback may disable, destroy or return objects to a pool).
// Trigger overlaps are tested by the shapes themselves, so two bodies moved by code (which the
// solver never brings into contact) still report them.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_registry.h"

class b2World;

namespace ae {

struct RaycastHit2D {
    bool hit = false;
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float distance = 0;
    float fraction = 0;  // distance / the ray's length
    Collider2D* collider = nullptr;
    explicit operator bool() const { return hit; }
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

class PhysicsWorld : public WorldModule, public Overlay {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // Layer pairs that neither collide nor report triggers. Every pair collides by default.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    std::uint32_t LayerCollisionMask(int layer) const;

    // One simulation step of dt seconds with its callbacks (the fixed step calls it).
    void Simulate(float dt);
    // Pushes transforms moved by code, new colliders and changed shapes into the simulation.
    void SyncTransforms();

    // The closest collider on a layer of mask along the ray. A zero direction or a negative
    // distance hits nothing; a ray starting inside a collider hits it at distance 0. Objects
    // moved or added since the last step are seen where they are now; a change of size or scale
    // counts from the next step.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask);

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t rigidbodyCount() const { return bodies_.size(); }
    std::size_t triggerPairCount() const { return pairs_.size(); }
    b2World& box2d();

    // Developer drawing of colliders and of this frame's rays (Physics2D::debugDraw).
    float OverlayDepth() const override { return 1000.f; }
    bool OverlayActive() const override;
    void DrawOverlay(Renderer& r) override;

    // Called by the components.
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);

private:
    struct Impl;
    // An overlap; its colliders stay registered while it is listed (Unregister removes it).
    struct Pair {
        std::uint64_t a, b;  // instance ids, a < b
        Collider2D* ca;
        Collider2D* cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    enum class EventKind { Enter, Exit, Collision };
    struct Notice {
        EventKind kind;
        Ref<Collider2D> a, b;
        Vec2 point, normal, relVelA;  // collision only; relative velocity of b seen from a
    };
    struct DebugRay {
        Vec2 from, to;
        bool hit;
    };

    void Sync(bool shapes);
    void Rebuild();
    void CreateBody(Rigidbody2D* rb);
    void CreateFixture(Collider2D* c, Rigidbody2D* rb);
    void DestroyFixture(Collider2D* c);
    void WriteBack();
    void FindTriggerPairs(std::vector<Pair>& out);
    void Deliver();
    bool LayersCollide(int a, int b) const;
    void QueueCollision(Collider2D* a, Collider2D* b, Vec2 point, Vec2 normal, Vec2 relVel);

    World& world_;
    std::unique_ptr<Impl> impl_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Pair> pairs_;  // sorted
    std::vector<Pair> scratch_;
    std::vector<Notice> queue_;
    std::vector<DebugRay> rays_;
    std::uint32_t matrix_[Layers::kCount];
    bool dirty_ = false;
    bool delivering_ = false;
    int fixedSystem_ = 0, inputSystem_ = 0;
    friend struct Impl;
};

// Shortcuts over the current world's physics.
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static inline bool debugDraw = false;
    static inline bool queriesHitTriggers = true;
    static inline bool queriesStartInColliders = true;

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                std::uint32_t layerMask = Layers::kAllMask);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static void SyncTransforms();
    static PhysicsWorld& Get() { return World::Current().Module<PhysicsWorld>(); }
};

}  // namespace ae
