/*
 * Builds small worlds of boxes, circles and bodies, steps them a fixed number of frames and checks
 * what ray casts, trigger and collision callbacks, body motion and debug drawing report. Most
 * tests place objects through the fixture, advance the world so that the simulation picks them up,
 * then read back callback logs or transforms. Ray casts need no step first, while callbacks arrive
 * only during a step. Switches on Physics2D are static and outlive a test's world, so a test that
 * changes one has to put it back.
 */
#include "engine/physics/physics2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/pool/pool.h"

using namespace ae;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Records the trigger callbacks its object receives.
class TriggerLog : public Cloneable<TriggerLog> {
public:
    // One line per callback in arrival order: an enter holds the other object's name and tag, an
    // exit only its name. Nothing clears the list, so counts add up even when the object is
    // returned to a pool and used again.
    std::vector<std::string> events;
    // Optional hook that lets a test despawn or destroy objects in the middle of a callback.
    std::function<void(Collider2D*)> onEnter;
    void OnTriggerEnter2D(Collider2D* other) override {
        // Recorded before the hook runs, because the hook may destroy the other object and its
        // name could not be read afterwards.
        events.push_back("enter " + other->gameObject()->name + " " + other->gameObject()->tag);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D* other) override { events.push_back("exit " + other->gameObject()->name); }
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind starting at position 0 can match only at the front, so this is a prefix test, and
        // its bool adds 0 or 1. Count("enter") takes every entry, Count("enter shot") leaves the
        // tag open. A prefix also matches longer names, so names within a test should not begin
        // with one another.
        for (auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

// Gives each test a fresh world. Objects are created into that world and are not freed by the
// tests, apart from those that destroy something on purpose.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Frame counts turn directly into simulated time: 60 frames are one second, and a speed of
        // 3 moves a body 0.05 per frame.
        world.time.fixedDeltaTime = kFrame;  // one physics step per frame
        Physics2D::debugDraw = false;
    }
    // Makes a box without a Rigidbody2D, so it moves only when a test sets its transform. The size
    // is the full width and height: a box at x = 5 that is 1 wide has its left face at 4.5.
    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size, int layer, bool trigger = false) {
        auto* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    World world;
};

// ---- ray casts

TEST_F(PhysicsTest, RaycastHitsClosestColliderOnMaskWithinLength) {
    // Near faces lie at 4.5 for the wall, 8.5 for the far one and 2.5 for the enemy. The far wall
    // shares the border layer, so a cast that returned just any hit instead of the nearest would
    // show up.
    Box("wall", {5, 0}, {1, 4}, Layers::kBorder);
    Box("far", {9, 0}, {1, 4}, Layers::kBorder);
    Box("enemy", {3, 0}, {1, 1}, Layers::kEnemy);
    const auto border = Layers::Bit(Layers::kBorder), enemy = Layers::Bit(Layers::kEnemy);
    struct Case {
        const char* what;
        Vec2 origin, dir;
        float length;
        std::uint32_t mask;
        bool hit;
        const char* name;
        float distance;
    } cases[] = {
        {"border mask skips the enemy", {0, 0}, {1, 0}, 10, border, true, "wall", 4.5f},
        {"enemy mask", {0, 0}, {1, 0}, 10, enemy, true, "enemy", 2.5f},
        {"both layers: the closest", {0, 0}, {1, 0}, 10, border | enemy, true, "enemy", 2.5f},
        {"too short", {0, 0}, {1, 0}, 4.4f, border, false, "", 0},
        {"direction need not be unit", {0, 0}, {7, 0}, 10, border, true, "wall", 4.5f},
        {"wrong way", {0, 0}, {-1, 0}, 10, border | enemy, false, "", 0},
        {"layer not in mask", {0, 0}, {1, 0}, 10, Layers::Bit(Layers::kPlayer), false, "", 0},
        {"zero direction hits nothing", {0, 0}, {0, 0}, 10, Layers::kAllMask, false, "", 0},
        {"negative length hits nothing", {0, 0}, {1, 0}, -1, Layers::kAllMask, false, "", 0},
        {"starting inside hits at once", {5, 1}, {1, 0}, 3, border, true, "wall", 0},
        {"infinite length", {0, 0}, {1, 0}, Physics2D::kInfinity, border, true, "wall", 4.5f},
    };
    for (auto& c : cases) {
        auto hit = Physics2D::Raycast(c.origin, c.dir, c.length, c.mask);
        EXPECT_EQ(hit.hit, c.hit) << c.what;
        // Either side being a miss ends the case here: a miss has no object to name, and a wrong
        // result was already reported above.
        if (!c.hit || !hit.hit) continue;
        EXPECT_EQ(hit.gameObject()->name, c.name) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        // Holds because each hitting ray in the table runs along +x. It also shows that a
        // direction of {7, 0} is normalised: the point is 4.5 away, not seven times that.
        EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 1e-4f) << c.what;
    }
}

// Values Box2D refuses with an assertion (a ray of no length, shapes of no size) or that poison its
// world (NaN or infinite places and velocities) are kept out by the wrapper.
TEST_F(PhysicsTest, NoBadValueReachesTheSimulation) {
    const float inf = Physics2D::kInfinity, nan = std::nanf("");
    struct Case {
        const char* what;
        Vec2 position, size, velocity;
        float rotation;
    } cases[] = {
        {"huge place", {1e30f, -1e30f}, {1, 1}, {0, 0}, 0},
        {"NaN place", {nan, 0}, {1, 1}, {0, 0}, nan},
        {"infinite place", {inf, -inf}, {1, 1}, {0, 0}, inf},
        {"zero size", {0, 0}, {0, 0}, {0, 0}, 0},
        {"negative size", {0, 0}, {-3, -1}, {0, 0}, 0},
        {"NaN size", {0, 0}, {nan, 1}, {0, 0}, 0},
        {"infinite size", {0, 0}, {inf, inf}, {0, 0}, 0},
        {"NaN velocity", {0, 0}, {1, 1}, {nan, nan}, 0},
        {"infinite velocity", {0, 0}, {1, 1}, {inf, -inf}, 0},
    };
    for (auto& c : cases) {
        // The bad place and size go in through the box, the bad size also through the circle's
        // radius, and the bad rotation through the transform, so each route into the simulation is
        // tried.
        auto* go = Box(c.what, c.position, c.size, Layers::kEnemy, true);
        go->transform()->SetRotation(c.rotation);
        auto* rb = go->AddComponentInit<Rigidbody2D>([](Rigidbody2D& r) { r.bodyType = RigidbodyType2D::Kinematic; });
        auto* circle = go->AddComponentInit<CircleCollider2D>([&](CircleCollider2D& k) { k.radius = c.size.x; });
        Frames(1);
        // Set after one frame, so the bad velocity meets a body that has already been simulated
        // rather than one still waiting for its first step.
        rb->SetVelocity(c.velocity);
        Frames(2);
        // Twelve casts per case, whose results are ignored: they only have to return. Near 1e7
        // neighbouring floats are 1 apart, so adding 1e-3 leaves the end of the ray equal to its
        // start.
        for (Vec2 origin : {c.position, Vec2{1e30f, 0}, Vec2{1e7f, 1e7f}})
            for (float length : {1e-3f, 1.f, inf, nan}) Physics2D::Raycast(origin, {1, 0}, length);
        Vec2 v = rb->velocity(), at = go->transform()->position();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.what;
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << c.what;  // the simulation's pose, written back
        EXPECT_NE(circle->gameObject(), nullptr);
        // Removed at once, so that the next case starts with an empty world and its result cannot
        // depend on this one.
        DestroyImmediate(go);
    }
    // A short ray far from the origin rounds to no length: it hits nothing instead of aborting.
    EXPECT_FALSE(Physics2D::Raycast({1e7f, 0}, {1, 0}, 1e-3f));
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}, 5));
}

TEST_F(PhysicsTest, RaycastReachJustInsideAndJustOutside) {
    // The sensing rays of a fighter: a collider face 2.9 units away is within a 3-unit ray, 3.1 is not.
    auto* target = Box("target", {3.4f, 0}, {1, 2}, Layers::kEnemy, true);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 3, Layers::Bit(Layers::kEnemy)));
    // No frame is run after the move, so the second cast has to use the new position on its own.
    target->transform()->SetPosition({3.6f, 0});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3, Layers::Bit(Layers::kEnemy)));
}

TEST_F(PhysicsTest, RaycastSeesObjectsMovedOrAddedSinceTheLastStep) {
    auto* wall = Box("wall", {20, 0}, {1, 1}, Layers::kBorder);
    Frames(1);
    // The near face goes from 19.5, out of reach of a 5-unit ray, to 1.5. A cast that still used
    // the pose of the last step would miss.
    wall->transform()->SetPosition({2, 0});  // moved by code, no step yet
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 5, Layers::kAllMask);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    // Its top face is at -1.5, inside the 2-unit ray. The object has never been through a step.
    Box("new", {0, -2}, {4, 1}, Layers::kGround);  // added this frame
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {0, -1}, 2, Layers::Bit(Layers::kGround)));

    // Switching an object off also counts at once: the wall still stands 1.5 away but no longer
    // answers.
    wall->SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5, Layers::Bit(Layers::kBorder)));
}

TEST_F(PhysicsTest, RaycastAndTriggersIgnoreHiddenTriggersWhenAsked) {
    Box("zone", {2, 0}, {1, 1}, Layers::kDefault, true);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 5));
    // A static switch, set back below. The check in between is an EXPECT, which does not leave the
    // test on failure, so the reset is reached either way.
    Physics2D::queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5));
    Physics2D::queriesHitTriggers = true;
}

// ---- triggers

TEST_F(PhysicsTest, TriggerEntersOnceWhileOverlappingThenExits) {
    // The fighter covers x from -0.5 to 0.5 and the shot from 0.25 to 0.75, so they overlap from
    // the first step. Neither has a Rigidbody2D; contacts are reported all the same.
    auto* fighter = Box("fighter", {0, 0}, {1, 2}, Layers::kEnemy);
    fighter->tag = "Enemy";
    auto* flog = fighter->AddComponent<TriggerLog>();
    auto* shot = Box("shot", {0.5f, 0}, {0.5f, 0.5f}, Layers::kPlayer, true);
    shot->tag = "PlayerSkill";
    auto* slog = shot->AddComponent<TriggerLog>();

    Frames(5);
    // Comparing the whole list, not a count, proves that five frames of overlap give one enter and
    // nothing else. Both sides are told, each with the other's name and tag.
    EXPECT_EQ(slog->events, (std::vector<std::string>{"enter fighter Enemy"}));
    EXPECT_EQ(flog->events, (std::vector<std::string>{"enter shot PlayerSkill"}));

    shot->transform()->SetPosition({10, 0});
    Frames(2);
    EXPECT_EQ(slog->Count("exit fighter"), 1);
    EXPECT_EQ(flog->Count("exit shot"), 1);

    // After a real exit the pair counts as new, so a second enter is due on the very next step.
    shot->transform()->SetPosition({0, 0});
    Frames(1);
    EXPECT_EQ(slog->Count("enter"), 2);
}

// A skill object moving towards a fighter moved by code, for each way the object may move.
TEST_F(PhysicsTest, MovingSkillObjectTriggersOnCodeMovedFighter) {
    struct Case {
        const char* what;
        bool hasBody;
        RigidbodyType2D type;
    } cases[] = {
        {"dynamic, no gravity", true, RigidbodyType2D::Dynamic},
        {"kinematic", true, RigidbodyType2D::Kinematic},
        {"no body, moved by code", false, RigidbodyType2D::Static},
    };
    for (auto& c : cases) {
        // Each case gets its own world, so nothing left from one can touch the next. SetUp
        // configured only the fixture's world, so the step length is set again here.
        World w;
        w.time.fixedDeltaTime = kFrame;
        auto* fighter = GameObject::Create("fighter");
        fighter->transform()->SetPosition({6, 0});
        fighter->AddComponent<BoxCollider2D>()->size = {1, 2};
        auto* flog = fighter->AddComponent<TriggerLog>();

        auto* shot = GameObject::Create("shot");
        auto* col = shot->AddComponent<CircleCollider2D>();
        col->radius = 0.25f;
        col->isTrigger = true;
        // Stays null in the case without a body, which then tells the loop below to move the shot
        // by hand.
        Rigidbody2D* rb = nullptr;
        if (c.hasBody) {
            rb = shot->AddComponent<Rigidbody2D>();
            rb->bodyType = c.type;
            // Without this the dynamic shot would fall, and the check that y stays 0 would fail.
            rb->gravityScale = 0;
            rb->SetVelocity({12, 0});
        }
        auto* slog = shot->AddComponent<TriggerLog>();
        // Stops on the frame of first contact, so that the positions below are those at the touch.
        // The shot covers 0.2 and the fighter 0.05 per frame, closing 0.25. The gap of 5.25 (6
        // less 0.75) takes about 21 frames, well below the limit of 60.
        for (int i = 0; i < 60 && slog->events.empty(); ++i) {
            fighter->transform()->Translate({-0.05f, 0});  // the fighter walks towards it by code
            // The same 12 units per second as the bodies have, so all three cases meet at about
            // the same place.
            if (!rb) shot->transform()->Translate({12 * kFrame, 0});
            w.Step(kFrame);
        }
        // An ASSERT, because the distance check below means nothing if the two never met.
        ASSERT_EQ(slog->Count("enter fighter"), 1) << c.what;
        EXPECT_EQ(flog->Count("enter shot"), 1) << c.what;
        EXPECT_NEAR(shot->transform()->position().y, 0, 1e-4f) << c.what;
        // Contact at the fighter's face: about 0.75 units short of its centre.
        EXPECT_NEAR(fighter->transform()->position().x - shot->transform()->position().x, 0.75f, 0.3f) << c.what;
    }
}

TEST_F(PhysicsTest, CallbackMayReturnItsObjectToThePoolAndItEntersAgainWhenBack) {
    auto* fighter = Box("fighter", {0, 0}, {1, 2}, Layers::kEnemy);
    auto* flog = fighter->AddComponent<TriggerLog>();
    auto* pool = Pools::Create("PlayerSkillPool");
    // The template is made inactive before its collider is added, so it takes no part in contacts
    // itself; only the spawned copies do.
    auto* shotTemplate = GameObject::Create("shot");
    shotTemplate->SetActive(false);
    auto* col = shotTemplate->AddComponent<BoxCollider2D>();
    col->size = {0.5f, 0.5f};
    col->isTrigger = true;
    shotTemplate->AddComponent<TriggerLog>();

    GameObject* shot = pool->Spawn(shotTemplate, {0, 0}, 0);
    GameObject* second = pool->Spawn(shotTemplate, {0, 0.5f}, 0);
    auto* slog = shot->GetComponent<TriggerLog>();
    // Captures the variable by reference and runs while contacts are being reported, so the shot
    // goes inactive with another contact of the same step possibly still to be told.
    slog->onEnter = [&](Collider2D*) { Pools::Despawn(shot); };  // back to the pool from its callback
    Frames(1);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_EQ(slog->Count("enter fighter"), 1);
    EXPECT_EQ(flog->Count("enter shot"), 2);  // the other side hears of both contacts
    Frames(1);
    // The exit of a despawned object comes one step later, not inside the callback that returned
    // it.
    EXPECT_EQ(flog->Count("exit shot"), 1);  // only the returned one left

    // Without clearing the hook the reused shot would send itself back on its first contact again.
    slog->onEnter = nullptr;
    EXPECT_EQ(pool->Spawn(shotTemplate, {0, 0}, 0), shot);  // reused on top of the fighter
    Frames(2);
    // The log survived the reuse, so this is one old enter and one new. The fighter likewise goes
    // from two to three.
    EXPECT_EQ(slog->Count("enter fighter"), 2);
    EXPECT_EQ(flog->Count("enter shot"), 3);
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(PhysicsTest, CallbackMayDestroyTheOtherObjectAtOnce) {
    // The boxes span -0.5 to 0.5, -0.3 to 0.7 and -0.1 to 0.9, so all three pairs overlap in the
    // first step. The contact of b and c is then still waiting when a's callback destroys b.
    auto* a = Box("a", {0, 0}, {1, 1}, 0, true);
    auto* b = Box("b", {0.2f, 0}, {1, 1}, 0, true);
    auto* c = Box("c", {0.4f, 0}, {1, 1}, 0, true);
    auto* alog = a->AddComponent<TriggerLog>();
    auto* clog = c->AddComponent<TriggerLog>();
    alog->onEnter = [&](Collider2D* other) {
        if (other->gameObject()->name == "b") DestroyImmediate(b);
    };
    Frames(3);
    EXPECT_EQ(alog->Count("enter b"), 1);
    EXPECT_EQ(alog->Count("enter c"), 1);
    EXPECT_EQ(clog->Count("enter a"), 1);
    EXPECT_EQ(clog->Count("enter b"), 0);  // b was gone before its contact with c was told
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeitherTriggerNorCollide) {
    // Add gives the layer's index, or a negative number on failure. The index goes into the ignore
    // call below, hence the ASSERT.
    const int skill = Layers::Add("TestSkill");
    ASSERT_GE(skill, 0);
    Physics2D::IgnoreLayerCollision(skill, Layers::kPlayer);
    auto* own = Box("own", {0, 0}, {1, 1}, Layers::kPlayer);
    auto* olog = own->AddComponent<TriggerLog>();
    // Exactly on top of the other box, so only the ignored layer pair can explain the silence.
    auto* shot = Box("shot", {0, 0}, {1, 1}, skill, true);
    Frames(2);
    EXPECT_TRUE(olog->events.empty());
    // The objects do not move. The enter comes purely from the new pair of layers no longer being
    // ignored.
    own->layer = Layers::kEnemy;  // a layer change takes effect at the next step
    Frames(1);
    EXPECT_EQ(olog->Count("enter shot"), 1);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(skill, Layers::kPlayer));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(skill, Layers::kEnemy));
    (void)shot;
}

TEST_F(PhysicsTest, ColliderFollowsScaleChanges) {
    // A beam grows along its x scale: its box collider grows with it.
    auto* beam = Box("beam", {0, 0}, {1, 0.5f}, 0, true);
    // The collider's size stays 1 wide; scaled by 0.2 it spans -0.1 to 0.1, far from the target's
    // near face at 4.5. Scaled by 10 it spans -5 to 5 and overlaps it.
    beam->transform()->localScale = {0.2f, 1};
    auto* blog = beam->AddComponent<TriggerLog>();
    Box("target", {5, 0}, {1, 2}, 0);
    Frames(2);
    EXPECT_TRUE(blog->events.empty());
    beam->transform()->localScale = {10, 1};  // now reaches x = 5
    Frames(1);
    EXPECT_EQ(blog->Count("enter target"), 1);
}

// ---- rigid bodies

TEST_F(PhysicsTest, RigidbodyVelocityMovesTheTransform) {
    auto* shot = GameObject::Create("shot");
    auto* rb = shot->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->SetVelocity({3, -1});  // kept until the body is simulated
    EXPECT_EQ(rb->velocity(), (Vec2{3, -1}));
    // Sixty frames make one second, so the distance moved equals the velocity.
    Frames(60);
    EXPECT_NEAR(shot->transform()->position().x, 3, 1e-3f);
    EXPECT_NEAR(shot->transform()->position().y, -1, 1e-3f);

    // Half a second at speed 3 adds 1.5, so -10 becomes -8.5. A body that overwrote the new place
    // with its old pose would end near 4.5.
    shot->transform()->SetPosition({-10, 0});  // moved by code: the body follows
    Frames(30);
    EXPECT_NEAR(shot->transform()->position().x, -8.5f, 1e-3f);

    // Off and on with no frame between, so the velocity has to be cleared by the switch itself and
    // not by a step. The position is kept.
    shot->SetActive(false);  // a reused object starts at rest
    shot->SetActive(true);
    EXPECT_EQ(rb->velocity(), Vec2{});
    Frames(5);
    EXPECT_NEAR(shot->transform()->position().x, -8.5f, 1e-3f);
}

TEST_F(PhysicsTest, GravityMovesDynamicBodiesOnlyAndStopsOnSolids) {
    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 5});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
    auto* lift = GameObject::Create("lift");
    lift->transform()->SetPosition({3, 5});
    // Kinematic and without a collider, so only gravity could move it, and the comparison below
    // can be exact.
    lift->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    // Centre -0.5 and height 1 put the top at 0, so the ball of radius 0.5 comes to rest with its
    // centre at 0.5. The tolerance leaves room for the small overlap a contact solver permits.
    Box("floor", {0, -0.5f}, {20, 1}, Layers::kGround);
    Frames(180);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);  // resting on the floor
    EXPECT_EQ(lift->transform()->position(), (Vec2{3, 5}));
}

TEST_F(PhysicsTest, CollisionEnterReachesBothSolidObjects) {
    // Notes the name of the other object in each solid contact. In the argument, gameObject is the
    // other side, not the receiver.
    struct Hits : Behaviour {
        std::vector<std::string> names;
        void OnCollisionEnter2D(const Collision2D& c) override { names.push_back(c.gameObject->name); }
    };
    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 2});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    auto* bh = ball->AddComponent<Hits>();
    auto* floor = Box("floor", {0, -0.5f}, {20, 1}, 0);
    auto* fh = floor->AddComponent<Hits>();
    Frames(120);
    ASSERT_FALSE(bh->names.empty());
    // Only the first entry is checked, since a ball that bounces may enter more than once.
    EXPECT_EQ(bh->names.front(), "floor");
    ASSERT_FALSE(fh->names.empty());
    EXPECT_EQ(fh->names.front(), "ball");
}

TEST_F(PhysicsTest, NothingMovesWhileTimeIsFrozen) {
    auto* shot = GameObject::Create("shot");
    auto* rb = shot->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->SetVelocity({5, 0});
    // Frames still run, but with a time scale of 0 no simulated time passes, so the position is
    // compared exactly.
    world.time.timeScale = 0;
    Frames(30);
    EXPECT_EQ(shot->transform()->position(), Vec2{});
}

// ---- developer drawing

class CountingRenderer : public Renderer {
public:
    // Counts the three kinds of shape the test looks at and ignores other drawing. A filled circle
    // counts as a dot, an outlined one as a circle.
    int lines = 0, circles = 0, dots = 0;
    bool headless() const override { return true; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    void FillRect(const Rect&, Color) override {}
    void DrawRect(const Rect&, Color, float) override {}
    void FillCircle(Vec2, float, Color) override { ++dots; }
    void DrawCircle(Vec2, float, Color, float) override { ++circles; }
    void DrawLine(Vec2, Vec2, Color, float) override { ++lines; }
    void FillPolygon(const std::vector<Vec2>&, Color) override {}
    void FillTriangles(const std::vector<Vec2>&, const std::vector<Color>&) override {}
    void DrawText(const std::string&, Vec2, float, Color, TextAlign, bool) override {}
    Vec2 MeasureText(const std::string&, float, bool) override { return {}; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    Vec2 WindowToVirtual(Vec2 p) const override { return p; }
    Vec2 WindowSize() const override { return {1280, 720}; }
};

TEST_F(PhysicsTest, DeveloperDrawingShowsCollidersAndThisFramesRays) {
    Box("wall", {5, 0}, {1, 4}, Layers::kBorder);
    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, -5});
    ball->AddComponent<CircleCollider2D>();
    Frames(1);
    // Uses a new renderer for each call and returns it by value, so the counts belong to one
    // drawing and do not add up.
    auto draw = [&] {
        CountingRenderer r;
        world.Module<RenderRegistry>().Render(r);
        return r;
    };
    // Cast while drawing is off. It must not turn up later either: the count after switching on
    // allows for two rays, not three.
    Physics2D::Raycast({0, 0}, {1, 0}, 10);
    EXPECT_EQ(draw().lines, 0);  // off by default

    Physics2D::debugDraw = true;
    Physics2D::Raycast({0, 0}, {1, 0}, 10);   // hits the wall
    Physics2D::Raycast({0, 3}, {-1, 0}, 10);  // misses
    auto r = draw();
    EXPECT_EQ(r.lines, 4 + 2);  // the box's four sides and two rays
    EXPECT_EQ(r.circles, 1);
    EXPECT_EQ(r.dots, 1);       // the hit point
    // The colliders are still drawn after this frame, so four lines remain.
    Frames(1);                  // rays last one frame
    EXPECT_EQ(draw().lines, 4);
    Physics2D::debugDraw = false;
}

// ---- layers

TEST(LayersTest, NamesMasksAndUnknowns) {
    // Goes from name to index and back, so two names sharing one index would be noticed.
    for (const char* n : {"Default", "Player", "Enemy", "Border", "Ground", "Beam", "UI"}) {
        int l = Layers::NameToLayer(n);
        ASSERT_GE(l, 0) << n;
        EXPECT_EQ(Layers::LayerToName(l), n);
    }
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    // An index beyond the 32 bits of a layer mask gives an empty name.
    EXPECT_EQ(Layers::LayerToName(40), "");
    EXPECT_EQ(Layers::GetMask({"Player", "Enemy"}), Layers::Bit(Layers::kPlayer) | Layers::Bit(Layers::kEnemy));
    // The log count covers more than this test, so only its growth is compared. The unknown name
    // warns and adds no bit, while the known one still counts.
    auto warns = Log::Count(LogLevel::Warn);
    EXPECT_EQ(Layers::GetMask({"Border", "NoSuchLayer"}), Layers::Bit(Layers::kBorder));
    EXPECT_GT(Log::Count(LogLevel::Warn), warns);
    // Adding a name that exists returns its old index and does not use up another.
    EXPECT_EQ(Layers::Add("Player"), Layers::kPlayer);
}

}  // namespace
