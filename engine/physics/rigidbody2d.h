#pragma once
// A 2D rigid body. Dynamic bodies are moved by the simulation and write their pose back into the
// transform after each step; kinematic bodies move by their velocity only; static bodies never
// move by themselves. Whatever the type, a transform moved by code carries the body along.
#include "engine/core/game_object.h"

class b2Body;

namespace ae {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    // A copy (template clone) takes the settings, not the simulation state.
    Rigidbody2D(const Rigidbody2D& o)
        : Cloneable<Rigidbody2D>(o), bodyType(o.bodyType), gravityScale(o.gravityScale),
          freezeRotation(o.freezeRotation) {}

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1.f;
    bool freezeRotation = false;

    // Units per second. Setting it before the body is simulated keeps it for the first step.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The pose the simulation holds (the transform's after a step or a sync).
    Vec2 position() const;
    bool simulated() const { return rt_.body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Runtime {
        b2Body* body = nullptr;
        Vec2 velocity{0, 0};
        float angularVelocity = 0;  // degrees per second
        bool registered = false;
        RigidbodyType2D builtType = RigidbodyType2D::Dynamic;
        float builtGravity = 1.f;
        bool builtFreeze = false;
        Vec2 lastPos{0, 0};
        float lastRot = 0;
    };
    Runtime rt_;
    friend class PhysicsWorld;
};

}  // namespace ae
