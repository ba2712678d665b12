#pragma once
// Tweens: move, rotate and scale a scene object (or drive any float) over a duration with an easing.
//
//   auto& tw = ae::Tweens::Current();
//   tw.MoveTo(body->transform(), target, 0.25f).OnComplete([] { ... });
//   tw.Kill(body->transform());          // stops where it is, no completion
//
// A tween interpolates from the value it captured when it began toward its target and writes the
// value every frame while it runs, so a value set by other code in the middle of a tween is
// overwritten by the tween on the next frame (it carries the object on to its end point).
// Tweens advance in Phase::Tweens on scaled time (frozen while the time scale is 0) unless set to
// unscaled. A tween whose object has been destroyed ends silently.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/fx/easing.h"

namespace ae {

enum class TweenKind { Move, LocalMove, Rotate, Scale, Float };

struct TweenState;

// A handle to a tween; it reads as inactive once the tween has completed or been killed.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> s) : s_(std::move(s)) {}
    bool active() const;
    explicit operator bool() const { return active(); }
    // Stops the tween; with complete the final value is written and the completion runs.
    void Kill(bool complete = false);
    // Runs once, after the final value has been written (not when killed without completing).
    Tween& OnComplete(std::function<void()> f);
    Tween& SetEase(Ease e);
    // Waits this long before it begins; the start value is captured when it begins.
    Tween& SetDelay(float seconds);
    Tween& SetUnscaled(bool unscaled = true);
    // Seconds run so far (not counting the delay), and the tween's length.
    float elapsed() const;
    float duration() const;

private:
    std::weak_ptr<TweenState> s_;
};

// Everything a tween needs; the MoveTo family fills one of these.
struct TweenSpec {
    TweenKind kind = TweenKind::Move;
    Transform* transform = nullptr;    // the tweened placement (all kinds but Float)
    Object* owner = nullptr;           // Float: the object the tween belongs to (ends with it)
    std::function<void(float)> apply;  // Float: writes the value
    bool hasFrom = false;              // start from `from` instead of the value at the beginning
    Vec2 from{}, to{};                 // Rotate and Float use x
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    std::function<void()> onComplete;
};

class Tweens : public WorldModule {
public:
    explicit Tweens(World& w);
    ~Tweens() override;
    // The tweens of the current world.
    static Tweens& Current() { return World::Current().Module<Tweens>(); }

    // Moves to a world position.
    Tween MoveTo(Transform* t, Vec2 worldTarget, float duration, Ease ease = kDefaultEase);
    // Moves to a position in the parent's space.
    Tween LocalMoveTo(Transform* t, Vec2 localTarget, float duration, Ease ease = kDefaultEase);
    // Turns to a world rotation about z in degrees, the short way round.
    Tween RotateTo(Transform* t, float degrees, float duration, Ease ease = kDefaultEase);
    // Scales the local scale.
    Tween ScaleTo(Transform* t, Vec2 scale, float duration, Ease ease = kDefaultEase);
    // Drives a float from `from` to `to`; it belongs to owner (a component or a scene object) and
    // ends silently when owner is destroyed.
    Tween FloatTo(Object* owner, float from, float to, float duration, std::function<void(float)> apply,
                  Ease ease = kDefaultEase);
    Tween Start(TweenSpec spec);

    // Kills every tween on an object: a scene object's tweens include those of its components.
    // Without complete the values stay where the tweens left them. Returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    int Kill(const Transform* t, bool complete = false) { return t ? Kill(t->gameObject(), complete) : 0; }
    void KillAll(bool complete = false);
    // Running tweens on an object (scene object: including its components').
    int CountOn(const Object* target) const;
    bool IsTweening(const Object* target) const { return CountOn(target) > 0; }
    std::size_t ActiveCount() const;

    // One frame: the world calls this in Phase::Tweens.
    void Advance(float scaledDt, float unscaledDt);

private:
    void Compact();

    World& world_;
    int system_ = 0;
    std::vector<std::shared_ptr<TweenState>> list_;
    int advancing_ = 0;
};

}  // namespace ae
