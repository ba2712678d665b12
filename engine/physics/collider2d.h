#pragma once
// Box and circle colliders. A collider attaches to the Rigidbody2D on its own object; without one
// it gets a static body of its own that follows its transform. Size, offset and radius are in the
// object's local units and follow its scale.
#include <array>

#include "engine/core/game_object.h"

class b2Body;
class b2Fixture;

namespace ae {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& o) : Behaviour(o), isTrigger(o.isTrigger), offset(o.offset) {}

    // A trigger reports overlaps (OnTriggerEnter2D / OnTriggerExit2D) and pushes nothing.
    bool isTrigger = false;
    Vec2 offset{0, 0};

    // The Rigidbody2D this collider is simulated with, or nullptr for its own static body.
    Rigidbody2D* attachedRigidbody() const { return rt_.body; }
    // Whether a world point lies inside the collider as the simulation sees it.
    bool OverlapPoint(Vec2 worldPoint) const;
    bool simulated() const { return rt_.fixture != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shape values compared each step to decide whether the shape must be rebuilt.
    virtual std::array<float, 2> ShapeParams() const = 0;
    virtual b2Fixture* BuildFixture(b2Body* body, Vec2 scale) const = 0;

private:
    struct Runtime {
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;     // the implicit static body, when there is no Rigidbody2D
        Rigidbody2D* body = nullptr;   // the Rigidbody2D it is attached to
        bool registered = false;
        Vec2 builtScale{0, 0};
        Vec2 builtOffset{0, 0};
        std::array<float, 2> builtShape{};
        bool builtTrigger = false;
        int builtLayer = -1;
        Vec2 lastPos{0, 0};
        float lastRot = 0;
    };
    Runtime rt_;
    friend class PhysicsWorld;
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vec2 size{1, 1};

protected:
    std::array<float, 2> ShapeParams() const override { return {size.x, size.y}; }
    b2Fixture* BuildFixture(b2Body* body, Vec2 scale) const override;
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

protected:
    std::array<float, 2> ShapeParams() const override { return {radius, 0.f}; }
    b2Fixture* BuildFixture(b2Body* body, Vec2 scale) const override;
};

// A contact between two solid (non-trigger) colliders, as seen by one of them.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    GameObject* gameObject = nullptr;     // the other object
    Vec2 point{0, 0};
    Vec2 normal{0, 0};                    // from this object towards the other
    Vec2 relativeVelocity{0, 0};          // other minus this
};

}  // namespace ae
