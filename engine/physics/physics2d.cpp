/*
 * Mirrors enabled colliders and rigid bodies into a Box2D world and turns its contacts and
 * overlaps into behaviour callbacks. Registering a component only marks the world dirty; bodies
 * and fixtures are built at the next sync. Each fixed step copies changed transforms and settings
 * in, runs the solver, writes poses back, compares trigger overlaps with those of the step before,
 * then delivers the queued notices. Each component's rt_ holds its Box2D pointers and the values
 * they were built from, which is how changes are noticed. Raycasts sync poses first, so they see
 * moves made since the last step.
 */
#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace ae {
namespace {

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

// Reads back the pointer FixtureDef stored. It is null for a fixture that carries no collider, so
// callers check it.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: break;
    }
    // Static, and any value outside the enum, ends here.
    return b2_staticBody;
}

constexpr float kMaxRayLength = 1e5f;
// Nothing that reaches Box2D may be NaN, infinite or absurdly large: places, angles and
// velocities are brought inside these first.
constexpr float kMaxCoordinate = 1e5f;
constexpr float kMaxSpeed = 1e4f;

// NaN and infinity become 0 rather than the limit: with limit 1e4, 2e4 gives 1e4 but infinity
// gives 0.
float Safe(float v, float limit) { return std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.f; }
b2Vec2 SafePoint(Vec2 p) { return {Safe(p.x, kMaxCoordinate), Safe(p.y, kMaxCoordinate)}; }
b2Vec2 SafeVelocity(Vec2 v) { return {Safe(v.x, kMaxSpeed), Safe(v.y, kMaxSpeed)}; }
// The angle is wrapped, not clamped, so the direction is kept: 370 degrees becomes 10 and 270
// becomes -90, then radians.
float SafeAngle(float degrees) { return std::isfinite(degrees) ? std::remainder(degrees, 360.f) * kDeg2Rad : 0.f; }
// Degrees per second in, radians per second out. Spin is clamped rather than wrapped, because 370
// degrees per second is not the same motion as 10.
float SafeSpin(float degrees) { return Safe(degrees, 1e5f) * kDeg2Rad; }
// Solver passes per step: more passes make stacks and joints stiffer but cost time in every step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Collects the fixtures whose bounds overlap a box.
struct Collect : b2QueryCallback {
    // The caller must point this at a vector and empty it before each query, since results are
    // appended.
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(f);
        // True asks Box2D to go on; false would end the query at the first fixture.
        return true;
    }
};

}  // namespace

// Owns the Box2D world and acts as its contact filter and listener, which Box2D calls from inside
// Step. The world is locked at that time, so these callbacks may only read and queue; bodies and
// fixtures must not be created or destroyed here.
struct PhysicsWorld::Impl : b2ContactFilter, b2ContactListener {
    explicit Impl(PhysicsWorld& p) : pw(p), world(b2Vec2(0.f, -9.81f)) {
        world.SetContactFilter(this);
        world.SetContactListener(this);
        // Bodies at rest stay awake, so a change of gravity or the removal of a support takes
        // effect without waking them by hand.
        world.SetAllowSleeping(false);
    }
    // Triggers are tested by overlap, apart from the solver; solids follow the layer matrix.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (fa->IsSensor() || fb->IsSensor()) return false;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        // Colliders on the same object do not push each other, even if they sit on different
        // bodies.
        if (!a || !b || a->gameObject() == b->gameObject()) return false;
        return pw.LayersCollide(a->gameObject()->layer, b->gameObject()->layer);
    }
    void BeginContact(b2Contact* c) override {
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        // The fallback covers a manifold without points, whose world points would hold nothing
        // usable.
        b2Vec2 p = c->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
        // Velocity of B minus that of A at the contact point, so spin counts as well as linear
        // motion. Deliver relies on this order and on Box2D's normal pointing from A to B.
        b2Vec2 rel = fb->GetBody()->GetLinearVelocityFromWorldPoint(p) - fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
        pw.QueueCollision(ColliderOf(fa), ColliderOf(fb), V(p), V(wm.normal), V(rel));
    }

    PhysicsWorld& pw;
    b2World world;
    // Query buffer reused by FindTriggerPairs and Raycast to save allocations. Each of them clears
    // it before a query, and nothing in it may be kept afterwards.
    std::vector<b2Fixture*> found;
    std::vector<Ref<Behaviour>> receivers;
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {
    // Every layer pair collides until it is ignored.
    std::fill(std::begin(matrix_), std::end(matrix_), Layers::kAllMask);
    world_.Module<RenderRegistry>().AddOverlay(this);
    fixedSystem_ = world_.AddSystem(Phase::FixedStep, 0, [this] { Simulate(world_.time.fixedDeltaTime); });
    // Empties the debug rays once per input phase; otherwise they would pile up from frame to
    // frame.
    inputSystem_ = world_.AddSystem(Phase::Input, -1000, [this] { rays_.clear(); });
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveSystem(fixedSystem_);
    world_.RemoveSystem(inputSystem_);
    if (auto* r = world_.FindModule<RenderRegistry>()) r->RemoveOverlay(this);
    // The components can outlive this module. Resetting rt_ drops their pointers into the dying
    // Box2D world and clears registered, so a later Unregister returns at once.
    for (auto* c : colliders_) c->rt_ = {};
    for (auto* rb : bodies_) rb->rt_ = {};
}

b2World& PhysicsWorld::box2d() { return impl_->world; }

Vec2 PhysicsWorld::gravity() const { return V(impl_->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { impl_->world.SetGravity(B(g)); }

// ---- layer matrix

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        Log::Warn(Str("Physics: no layer pair (", a, ", ", b, ")"));
        return;
    }
    // Each pair is stored twice, in row x and in row y, so the matrix stays symmetric and a lookup
    // may use either order.
    auto set = [&](int x, int y) {
        if (ignore)
            matrix_[x] &= ~Layers::Bit(y);
        else
            matrix_[x] |= Layers::Bit(y);
    };
    set(a, b);
    set(b, a);
    // Contacts that already exist keep their old verdict until refiltered. Trigger pairs need no
    // such call, because FindTriggerPairs reads the matrix on each run.
    for (auto* c : colliders_)
        if (c->rt_.fixture) c->rt_.fixture->Refilter();
}

// An out-of-range layer collides with nothing, so a pair such as (40, 0) reads as ignored.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < Layers::kCount ? matrix_[layer] : 0u;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return (matrix_[a] & Layers::Bit(b)) != 0;
}

// ---- registration

void PhysicsWorld::Register(Collider2D* c) {
    // Registration is idempotent: a second call must not list the collider twice. The fixture does
    // not exist yet after this call; the next sync builds it.
    if (c->rt_.registered) return;
    c->rt_.registered = true;
    colliders_.push_back(c);
    dirty_ = true;
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (!c->rt_.registered) return;
    c->rt_.registered = false;
    // Must come while rt_ still names the body or fixture to destroy, as DestroyFixture clears
    // those pointers.
    DestroyFixture(c);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    // Overlaps it was part of end now; the other side hears of it with the next callbacks.
    const auto id = c->instanceId();
    // Pairs are matched by instance id on either side. Removing them here also keeps the next step
    // from reporting the same exit again.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->a == id || it->b == id) {
            queue_.push_back({EventKind::Exit, Ref<Collider2D>(it->ca), Ref<Collider2D>(it->cb), {}, {}, {}});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
    if (rb->rt_.registered) return;
    rb->rt_.registered = true;
    bodies_.push_back(rb);
    dirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    if (!rb->rt_.registered) return;
    rb->rt_.registered = false;
    // The colliders' pointers are cleared because DestroyBody frees the fixtures too. Their
    // entries in pairs_ stay, so an overlap that lasts through the move to a new body gives
    // neither an exit nor a second enter.
    for (auto* c : colliders_)
        if (c->rt_.body == rb) {  // the body takes their fixtures with it; they move to own bodies
            c->rt_.fixture = nullptr;
            c->rt_.body = nullptr;
            dirty_ = true;
        }
    if (rb->rt_.body) impl_->world.DestroyBody(rb->rt_.body);
    rb->rt_.body = nullptr;
    // The stored velocities are cleared too, so a body that is enabled again starts at rest unless
    // a velocity is set in between.
    rb->rt_.velocity = {};
    rb->rt_.angularVelocity = 0;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
}

// ---- building

void PhysicsWorld::CreateBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    b2BodyDef d;
    d.type = ToB2(rb->bodyType);
    d.position = SafePoint(t->position());
    d.angle = SafeAngle(t->rotation());
    d.gravityScale = Safe(rb->gravityScale, 1e3f);
    d.fixedRotation = rb->freezeRotation;
    // Velocities set before the body existed were kept in rt_ and are applied here; a static body
    // does not move, so it gets none.
    if (rb->bodyType != RigidbodyType2D::Static) {
        d.linearVelocity = SafeVelocity(rb->rt_.velocity);
        d.angularVelocity = SafeSpin(rb->rt_.angularVelocity);
    }
    // Lets code that holds only the Box2D body find its Rigidbody2D.
    d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->rt_.body = impl_->world.CreateBody(&d);
    rb->rt_.builtType = rb->bodyType;
    // The built values keep the component's raw settings, not the clamped ones, because Sync
    // compares them with the component.
    rb->rt_.builtGravity = rb->gravityScale;
    rb->rt_.builtFreeze = rb->freezeRotation;
    rb->rt_.lastPos = t->position();
    rb->rt_.lastRot = t->rotation();
}

// Expects that any earlier fixture is already destroyed, since the pointers are overwritten, and
// that rb, if given, has a Box2D body. With a null rb the collider gets a static body of its own.
void PhysicsWorld::CreateFixture(Collider2D* c, Rigidbody2D* rb) {
    Transform* t = c->transform();
    b2Body* body = nullptr;
    if (rb) {
        body = rb->rt_.body;
    } else {
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = SafePoint(t->position());
        d.angle = SafeAngle(t->rotation());
        body = impl_->world.CreateBody(&d);
        c->rt_.ownBody = body;
        c->rt_.lastPos = t->position();
        c->rt_.lastRot = t->rotation();
    }
    Vec2 scale = t->lossyScale();
    c->rt_.fixture = c->BuildFixture(body, scale);
    // Recorded even when null: Rebuild compares this with the body the collider should have.
    c->rt_.body = rb;
    c->rt_.builtScale = scale;
    c->rt_.builtOffset = c->offset;
    c->rt_.builtShape = c->ShapeParams();
    c->rt_.builtTrigger = c->isTrigger;
    c->rt_.builtLayer = c->gameObject()->layer;
}

void PhysicsWorld::DestroyFixture(Collider2D* c) {
    // Destroying an own body frees its fixture as well. On a shared Rigidbody2D only this fixture
    // may go, because other colliders can hang on the same body.
    if (c->rt_.ownBody) {
        impl_->world.DestroyBody(c->rt_.ownBody);
    } else if (c->rt_.fixture && c->rt_.body && c->rt_.body->rt_.body) {
        c->rt_.body->rt_.body->DestroyFixture(c->rt_.fixture);
    }
    c->rt_.ownBody = nullptr;
    c->rt_.fixture = nullptr;
    c->rt_.body = nullptr;
}

// Brings bodies and attachments in line with the registered components. Bodies come first, because
// a collider attaches only to a Rigidbody2D that already has its Box2D body.
void PhysicsWorld::Rebuild() {
    dirty_ = false;
    for (auto* rb : bodies_)
        if (!rb->rt_.body) CreateBody(rb);
    for (auto* c : colliders_) {
        Rigidbody2D* want = nullptr;
        // A disabled Rigidbody2D is still found on the object but is not registered, so its
        // colliders fall back to static bodies.
        if (auto* rb = c->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->rt_.registered && rb->rt_.body)
            want = rb;
        // Colliders already on the right body are left alone, which keeps their contacts alive.
        if (c->rt_.fixture && c->rt_.body == want) continue;
        DestroyFixture(c);
        CreateFixture(c, want);
    }
}

void PhysicsWorld::SyncTransforms() { Sync(true); }

// Copies into Box2D what changed since the last sync. Shape values and layers are compared only
// when shapes is true; pending registrations are built in either case.
void PhysicsWorld::Sync(bool shapes) {
    if (dirty_) Rebuild();
    for (auto* rb : bodies_) {
        b2Body* b = rb->rt_.body;
        if (!b) continue;
        // Settings are compared with the built values first, so Box2D setters, some of which reset
        // mass or contacts, run only on a real change.
        if (rb->bodyType != rb->rt_.builtType) {
            b->SetType(ToB2(rb->bodyType));
            rb->rt_.builtType = rb->bodyType;
        }
        if (rb->gravityScale != rb->rt_.builtGravity) {
            b->SetGravityScale(Safe(rb->gravityScale, 1e3f));
            rb->rt_.builtGravity = rb->gravityScale;
        }
        if (rb->freezeRotation != rb->rt_.builtFreeze) {
            b->SetFixedRotation(rb->freezeRotation);
            rb->rt_.builtFreeze = rb->freezeRotation;
        }
        Transform* t = rb->transform();
        Vec2 p = t->position();
        float r = t->rotation();
        // A difference from lastPos or lastRot means something other than WriteBack moved the
        // object. The body is then placed there directly, without sweeping through what lies
        // between, and keeps its velocity. Untouched objects are skipped, so the simulated pose is
        // not overwritten.
        if (p != rb->rt_.lastPos || r != rb->rt_.lastRot) {
            b->SetTransform(SafePoint(p), SafeAngle(r));
            rb->rt_.lastPos = p;
            rb->rt_.lastRot = r;
        }
    }
    for (auto* c : colliders_) {
        if (!c->rt_.fixture) continue;
        Transform* t = c->transform();
        // Only own static bodies are moved here; a collider on a Rigidbody2D has moved with its
        // body in the loop above.
        if (c->rt_.ownBody) {
            Vec2 p = t->position();
            float r = t->rotation();
            if (p != c->rt_.lastPos || r != c->rt_.lastRot) {
                c->rt_.ownBody->SetTransform(SafePoint(p), SafeAngle(r));
                c->rt_.lastPos = p;
                c->rt_.lastRot = r;
            }
        }
        if (!shapes) continue;
        Vec2 s = t->lossyScale();
        if (s != c->rt_.builtScale || c->offset != c->rt_.builtOffset || c->ShapeParams() != c->rt_.builtShape ||
            c->isTrigger != c->rt_.builtTrigger) {
            // Saved first, because DestroyFixture clears rt_.body and the new fixture has to go on
            // the same body.
            Rigidbody2D* rb = c->rt_.body;
            DestroyFixture(c);
            CreateFixture(c, rb);
        } else if (c->gameObject()->layer != c->rt_.builtLayer) {
            // A layer change needs no new shape, only a fresh filter decision. The branch above
            // needs no refilter, as CreateFixture records the layer itself.
            c->rt_.builtLayer = c->gameObject()->layer;
            c->rt_.fixture->Refilter();
        }
    }
}

// ---- stepping

void PhysicsWorld::WriteBack() {
    // Copies simulated poses to the transforms. Static bodies are skipped, since the solver does
    // not move them.
    for (auto* rb : bodies_) {
        b2Body* b = rb->rt_.body;
        if (!b || rb->bodyType == RigidbodyType2D::Static) continue;
        Transform* t = rb->transform();
        t->SetPosition(V(b->GetPosition()));
        t->SetRotation(b->GetAngle() * kRad2Deg);
        // The value is read back from the transform instead of taken from Box2D: rounding on the
        // way through the transform would otherwise look like an outside move at the next sync and
        // teleport the body.
        rb->rt_.lastPos = t->position();
        rb->rt_.lastRot = t->rotation();
    }
}

// Fills out with the current trigger overlaps, sorted and without duplicates, as the merge in
// Simulate requires. The solver gives no help here, because ShouldCollide turns away sensors.
void PhysicsWorld::FindTriggerPairs(std::vector<Pair>& out) {
    out.clear();
    Collect q;
    q.out = &impl_->found;
    for (auto* c : colliders_) {
        if (!c->isTrigger || !c->rt_.fixture) continue;
        b2Fixture* f = c->rt_.fixture;
        impl_->found.clear();
        impl_->world.QueryAABB(&q, f->GetAABB(0));
        for (b2Fixture* g : impl_->found) {
            // The query also returns the trigger's own fixture; colliders that share its body move
            // as one and are not reported.
            if (g == f || g->GetBody() == f->GetBody()) continue;
            Collider2D* o = ColliderOf(g);
            if (!o || o->gameObject() == c->gameObject()) continue;
            if (o->isTrigger && o->instanceId() < c->instanceId()) continue;  // found from o's side
            if (!LayersCollide(c->gameObject()->layer, o->gameObject()->layer)) continue;
            // The query compares bounding boxes only. A circle near the corner of a box can pass
            // it without touching, so the exact shapes are tested here.
            if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                               g->GetBody()->GetTransform()))
                continue;
            // The smaller id goes first, so a pair looks the same whichever side found it and can
            // be matched with the previous step.
            if (c->instanceId() < o->instanceId())
                out.push_back({c->instanceId(), o->instanceId(), c, o});
            else
                out.push_back({o->instanceId(), c->instanceId(), o, c});
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// One fixed step. Syncing comes first so the solver sees this step's moves, and triggers are
// tested after WriteBack, at the new poses.
void PhysicsWorld::Simulate(float dt) {
    SyncTransforms();
    // With dt of 0 nothing moves, but triggers are still compared and notices delivered. Solid
    // contacts that begin in Step are queued before the trigger notices.
    if (dt > 0) impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    FindTriggerPairs(scratch_);
    // Ended overlaps first, then new ones, each in a stable order.
    std::size_t i = 0, j = 0;
    std::vector<Pair> enters;
    // Merges two sorted lists. With pairs_ = {P, Q} and scratch_ = {Q, R}, where P < Q < R, P is
    // only in the old list and exits, Q is in both and is silent, and R is only in the new list
    // and enters.
    while (i < pairs_.size() || j < scratch_.size()) {
        if (j >= scratch_.size() || (i < pairs_.size() && pairs_[i] < scratch_[j])) {
            queue_.push_back({EventKind::Exit, Ref<Collider2D>(pairs_[i].ca), Ref<Collider2D>(pairs_[i].cb), {}, {}, {}});
            ++i;
        } else if (i >= pairs_.size() || scratch_[j] < pairs_[i]) {
            enters.push_back(scratch_[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    for (auto& p : enters) queue_.push_back({EventKind::Enter, Ref<Collider2D>(p.ca), Ref<Collider2D>(p.cb), {}, {}, {}});
    // The swap must precede Deliver: a callback may disable a collider, and Unregister then has to
    // find the current overlaps in pairs_.
    pairs_.swap(scratch_);
    Deliver();
}

// Called while Box2D is stepping, so it only stores the contact; callbacks wait for Deliver, when
// they may change bodies freely.
void PhysicsWorld::QueueCollision(Collider2D* a, Collider2D* b, Vec2 point, Vec2 normal, Vec2 relVel) {
    if (!a || !b) return;
    queue_.push_back({EventKind::Collision, Ref<Collider2D>(a), Ref<Collider2D>(b), point, normal, relVel});
}

void PhysicsWorld::Deliver() {
    // A nested call from a callback returns here. Its notices are not lost, as the outer loop runs
    // until it passes the end of the queue.
    if (delivering_) return;
    delivering_ = true;
    auto& receivers = impl_->receivers;
    // Calls fn on every active Behaviour of self's object while other still exists.
    auto send = [&](Collider2D* self, Collider2D* other, auto&& fn) {
        GameObject* go = self->gameObject();
        if (!go || !go->activeInHierarchy()) return;
        // The receivers are copied to a list of Refs first, because a callback may add or remove
        // components and so invalidate a walk over components().
        receivers.clear();
        for (auto& comp : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && b->IsAlive()) receivers.emplace_back(b);
        for (auto& r : receivers) {
            if (!other->IsAlive()) break;
            Behaviour* b = r.get();
            // Checked just before each call, since an earlier receiver may have disabled or
            // destroyed this one.
            if (b && b->isActiveAndEnabled()) fn(b);
        }
    };
    // Indexed with size() read again each round, because the queue can grow and reallocate during
    // callbacks.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        Notice n = queue_[i];  // callbacks may add to the queue
        Collider2D* a = n.a.get();
        Collider2D* b = n.b.get();
        if (!a || !b) continue;
        switch (n.kind) {
            case EventKind::Enter:
                send(a, b, [&](Behaviour* r) { r->OnTriggerEnter2D(b); });
                // The first side's callbacks may have destroyed a, so it is checked before the
                // other side is told about it.
                if (a->IsAlive()) send(b, a, [&](Behaviour* r) { r->OnTriggerEnter2D(a); });
                break;
            case EventKind::Exit:
                send(a, b, [&](Behaviour* r) { r->OnTriggerExit2D(b); });
                if (a->IsAlive()) send(b, a, [&](Behaviour* r) { r->OnTriggerExit2D(a); });
                break;
            case EventKind::Collision: {
                Collision2D ca{b, a, b->gameObject(), n.point, n.normal, n.relVelA};
                send(a, b, [&](Behaviour* r) { r->OnCollisionEnter2D(ca); });
                if (!a->IsAlive()) break;
                // Seen from b, the normal and velocity flip. If a rests and b moves at (-3, 0), a
                // is told (-3, 0) and b is told (3, 0).
                Collision2D cb{a, b, a->gameObject(), n.point, -n.normal, -n.relVelA};
                send(b, a, [&](Behaviour* r) { r->OnCollisionEnter2D(cb); });
                break;
            }
        }
    }
    queue_.clear();
    receivers.clear();
    delivering_ = false;
}

// ---- queries

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    RaycastHit2D out;
    Vec2 d = direction.Normalized();
    // Written as !(distance >= 0) so that NaN is refused along with negative values. An infinite
    // distance passes and is cut to kMaxRayLength below.
    if (d == Vec2{} || !(distance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
        if (Physics2D::debugDraw) rays_.push_back({origin, origin, false});
        return out;
    }
    Sync(false);  // poses only: shapes and layers are brought up to date by each step
    float len = std::min(distance, kMaxRayLength);
    // The filter shared by the start test and the cast. The layer is read from the object itself,
    // so it is current even though this sync skips layers.
    auto accept = [&](b2Fixture* f) -> Collider2D* {
        Collider2D* c = ColliderOf(f);
        if (!c || !Layers::Contains(layerMask, c->gameObject()->layer)) return nullptr;
        if (f->IsSensor() && !Physics2D::queriesHitTriggers) return nullptr;
        return c;
    };
    // Box2D's ray cast reports no hit on a shape that contains the start point, so that case is
    // tested on its own.
    if (Physics2D::queriesStartInColliders) {
        Collect q;
        q.out = &impl_->found;
        impl_->found.clear();
        b2AABB box;
        // A tiny box around the origin gathers candidates; TestPoint then decides exactly.
        box.lowerBound = B(origin - Vec2{1e-4f, 1e-4f});
        box.upperBound = B(origin + Vec2{1e-4f, 1e-4f});
        impl_->world.QueryAABB(&q, box);
        Collider2D* best = nullptr;
        for (b2Fixture* f : impl_->found) {
            Collider2D* c = accept(f);
            // When several colliders contain the origin, the smallest instance id wins, so the
            // result does not depend on query order.
            if (c && f->TestPoint(B(origin)) && (!best || c->instanceId() < best->instanceId())) best = c;
        }
        if (best) {
            // There is no surface to take a normal from, so it points back against the ray, at
            // distance 0.
            out = {true, origin, -d, 0.f, 0.f, best};
            if (Physics2D::debugDraw) rays_.push_back({origin, origin + d * std::min(len, 1000.f), true});
            return out;
        }
    }
    // Far from the origin a short ray may round to no length at all, which Box2D refuses.
    b2Vec2 from = B(origin), to = B(origin + d * len);
    if (len > 1e-6f && std::isfinite(to.x) && std::isfinite(to.y) && (to - from).LengthSquared() > 0.f) {
        struct Cast : b2RayCastCallback {
            std::function<Collider2D*(b2Fixture*)> accept;
            RaycastHit2D best;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                Collider2D* c = accept(f);
                // -1 tells Box2D to ignore this fixture and continue; 0 would end the cast.
                if (!c) return -1.f;
                best = {true, V(p), V(n), 0.f, fraction, c};
                // Fixtures arrive in no set order. Returning the fraction shortens the ray to this
                // hit, so a later report can only be nearer: a hit at 0.6 followed by one at 0.3
                // leaves 0.3 in best.
                return fraction;
            }
        } cast;
        cast.accept = accept;
        impl_->world.RayCast(&cast, from, to);
        if (cast.best.hit) {
            out = cast.best;
            // The fraction refers to the clamped length: 0.25 of a ray of length 8 is a distance
            // of 2.
            out.distance = out.fraction * len;
        }
    }
    // A miss is drawn for at most 1000 units, so a very long ray stays drawable.
    if (Physics2D::debugDraw) rays_.push_back({origin, out.hit ? out.point : origin + d * std::min(len, 1000.f), out.hit});
    return out;
}

// ---- developer drawing

bool PhysicsWorld::OverlayActive() const { return Physics2D::debugDraw; }

// Draws the Box2D fixtures rather than the component values, so it shows what the last sync built.
void PhysicsWorld::DrawOverlay(Renderer& r) {
    CameraView view = world_.Module<RenderRegistry>().MainView();
    float ppu = view.PixelsPerUnit();
    const Color solid = Color::RGB(120, 230, 120);
    const Color trigger = Color::RGB(255, 170, 60);
    for (auto* c : colliders_) {
        b2Fixture* f = c->rt_.fixture;
        if (!f) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        Color col = c->isTrigger ? trigger : solid;
        if (auto* poly = dynamic_cast<const b2PolygonShape*>(f->GetShape())) {
            for (int i = 0; i < poly->m_count; ++i) {
                Vec2 a = view.WorldToScreen(V(b2Mul(xf, poly->m_vertices[i])));
                // The modulo closes the outline: for a box with 4 corners, the edge from corner 3
                // leads back to corner 0.
                Vec2 b = view.WorldToScreen(V(b2Mul(xf, poly->m_vertices[(i + 1) % poly->m_count])));
                r.DrawLine(a, b, col, 1.5f);
            }
        } else if (auto* circle = dynamic_cast<const b2CircleShape*>(f->GetShape())) {
            r.DrawCircle(view.WorldToScreen(V(b2Mul(xf, circle->m_p))), circle->m_radius * ppu, col, 1.5f);
        }
    }
    for (auto& ray : rays_) {
        Color col = ray.hit ? Color::RGB(255, 230, 60) : Color::RGB(230, 60, 60);
        r.DrawLine(view.WorldToScreen(ray.from), view.WorldToScreen(ray.to), col, 1.f);
        if (ray.hit) r.FillCircle(view.WorldToScreen(ray.to), 3.f, col);
    }
}

// ---- components

void Rigidbody2D::OnEnable() { World::Current().Module<PhysicsWorld>().Register(this); }
void Rigidbody2D::OnDisable() {
    // Uses FindModule and a null check, so disabling does nothing if the physics module is absent.
    if (auto* p = World::Current().FindModule<PhysicsWorld>()) p->Unregister(this);
}

// The body is the source once it exists, as the solver changes its velocity; rt_.velocity serves
// only until then.
Vec2 Rigidbody2D::velocity() const { return rt_.body ? V(rt_.body->GetLinearVelocity()) : rt_.velocity; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Stored unclamped even when a body exists; the body receives the clamped value.
    rt_.velocity = v;
    if (rt_.body) rt_.body->SetLinearVelocity(SafeVelocity(v));
}

float Rigidbody2D::angularVelocity() const {
    return rt_.body ? rt_.body->GetAngularVelocity() * kRad2Deg : rt_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    rt_.angularVelocity = w;
    if (rt_.body) rt_.body->SetAngularVelocity(SafeSpin(w));
}

// After a transform is moved, this still gives the body's old place until the next sync.
Vec2 Rigidbody2D::position() const { return rt_.body ? V(rt_.body->GetPosition()) : transform()->position(); }

void Collider2D::OnEnable() { World::Current().Module<PhysicsWorld>().Register(this); }
void Collider2D::OnDisable() {
    if (auto* p = World::Current().FindModule<PhysicsWorld>()) p->Unregister(this);
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    if (!rt_.registered) return false;
    // A full sync, shapes included, which can replace the fixture, so rt_.fixture may be read only
    // afterwards.
    World::Current().Module<PhysicsWorld>().SyncTransforms();
    return rt_.fixture && rt_.fixture->TestPoint(B(p));
}

namespace {
b2FixtureDef FixtureDef(const Collider2D* c, const b2Shape* shape) {
    b2FixtureDef fd;
    fd.shape = shape;
    fd.isSensor = c->isTrigger;
    // Mass follows from area: a 1 by 1 box weighs 1.
    fd.density = 1.f;
    fd.friction = 0.4f;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    return fd;
}
constexpr float kMinExtent = 0.005f;
constexpr float kMaxExtent = 1e4f;
// A half size or radius Box2D can take: never zero, negative, NaN or infinite.
float Extent(float v) { return std::isfinite(v) ? std::clamp(std::fabs(v), kMinExtent, kMaxExtent) : kMinExtent; }
b2Vec2 ShapeOffset(Vec2 o) { return {Safe(o.x, kMaxExtent), Safe(o.y, kMaxExtent)}; }
}  // namespace

b2Fixture* BoxCollider2D::BuildFixture(b2Body* body, Vec2 scale) const {
    b2PolygonShape s;
    // SetAsBox takes half sizes, hence the 0.5. The offset keeps its sign, so a mirrored object's
    // box moves to the other side.
    s.SetAsBox(Extent(size.x * scale.x * 0.5f), Extent(size.y * scale.y * 0.5f), ShapeOffset(offset * scale), 0.f);
    b2FixtureDef fd = FixtureDef(this, &s);
    // Box2D clones the shape, so the local one may go out of scope.
    return body->CreateFixture(&fd);
}

b2Fixture* CircleCollider2D::BuildFixture(b2Body* body, Vec2 scale) const {
    b2CircleShape s;
    // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 at scale (2, -3)
    // gives 1.5.
    s.m_radius = Extent(radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    s.m_p = ShapeOffset(offset * scale);
    b2FixtureDef fd = FixtureDef(this, &s);
    return body->CreateFixture(&fd);
}

// ---- shortcuts

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    return Get().Raycast(origin, direction, distance, layerMask);
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { Get().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return Get().GetIgnoreLayerCollision(a, b); }
Vec2 Physics2D::gravity() { return Get().gravity(); }
void Physics2D::SetGravity(Vec2 g) { Get().SetGravity(g); }
void Physics2D::SyncTransforms() { Get().SyncTransforms(); }

}  // namespace ae
