/*
 * Drives transforms and floats over time from one list of shared states, advanced once per frame
 * by a world system. Start checks the target, captures the start value when it can and hands back
 * a handle with only a weak reference, so the list keeps a state alive. Advance counts down the
 * delay, writes the eased value and runs the completion. Finishing or killing marks a state dead;
 * it is erased only when no advancing or killing loop is running, because callbacks may start and
 * kill tweens themselves.
 */
#include "engine/fx/tweens.h"

#include <algorithm>
#include <cmath>

namespace ae {

struct TweenState {
    TweenKind kind = TweenKind::Move;
    Transform* transform = nullptr;
    std::shared_ptr<Life> life;      // of the tweened scene object or the owner
    const Object* key = nullptr;     // what Kill matches: the scene object or the owner
    const Object* keyObject = nullptr;  // the owner's scene object when the owner is a component
    std::function<void(float)> apply;
    bool started = false;
    bool hasFrom = false;
    Vec2 from{}, to{}, end{};        // end: the interpolation target (a rotation taken the short way)
    float duration = 0, elapsed = 0, delay = 0;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool dead = false;
    std::function<void()> onComplete;

    bool Alive() const { return life && life->alive; }

    // A float has nothing to read back, so it returns from; Start forces hasFrom for floats, which
    // keeps Begin on the given value.
    Vec2 Read() const {
        switch (kind) {
            case TweenKind::Move: return transform->position();
            case TweenKind::LocalMove: return transform->localPosition;
            case TweenKind::Rotate: return {transform->rotation(), 0};
            case TweenKind::Scale: return transform->localScale;
            case TweenKind::Float: return from;
        }
        return {};
    }
    void Write(Vec2 v) const {
        switch (kind) {
            case TweenKind::Move: transform->SetPosition(v); break;
            case TweenKind::LocalMove: transform->localPosition = v; break;
            case TweenKind::Rotate: transform->SetRotation(v.x); break;
            case TweenKind::Scale: transform->localScale = v; break;
            case TweenKind::Float:
                if (apply) apply(v.x);
                break;
        }
    }
    // Fixes the start and the interpolation target. Rotation takes the short way: from 350 to 10
    // the difference is -340, which becomes 20, so end is 370 and the angle passes through 360
    // instead of turning back.
    void Begin() {
        started = true;
        if (!hasFrom) from = Read();
        end = to;
        if (kind == TweenKind::Rotate) {
            float d = std::fmod(to.x - from.x, 360.f);
            if (d > 180) d -= 360;
            if (d < -180) d += 360;
            end = {from.x + d, 0};
        }
    }
    // The last write uses to, not end or an eased value, so the tween lands exactly on the
    // requested value: the rotation from 350 runs toward 370 but finishes at 10.
    void WriteAt(float t) const {
        if (t >= 1) {
            Write(to);
            return;
        }
        float e = EaseValue(ease, t);
        Write({from.x + (end.x - from.x) * e, from.y + (end.y - from.y) * e});
    }
};

namespace {
// Marks the state dead before anything else, so a Kill from inside apply or the completion returns
// at once and the completion can't run twice. A destroyed target gets neither a value nor a
// completion.
void FinishState(TweenState& s, bool complete) {
    if (s.dead) return;
    s.dead = true;
    if (!complete || !s.Alive()) return;
    if (!s.started) s.Begin();
    s.WriteAt(1);
    auto cb = std::move(s.onComplete);
    if (cb) cb();
}
}  // namespace

// ---- handle

bool Tween::active() const {
    auto s = s_.lock();
    return s && !s->dead && s->Alive();
}

void Tween::Kill(bool complete) {
    if (auto s = s_.lock()) FinishState(*s, complete);
}

Tween& Tween::OnComplete(std::function<void()> f) {
    if (auto s = s_.lock(); s && !s->dead) s->onComplete = std::move(f);
    return *this;
}
Tween& Tween::SetEase(Ease e) {
    if (auto s = s_.lock()) s->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    auto s = s_.lock();
    // Once running time has been counted the delay is fixed. While a delay is pending elapsed is
    // still 0, so a new delay replaces what is left of the old one.
    if (!s || s->dead || s->elapsed > 0) return *this;
    s->delay = seconds > 0 ? seconds : 0;
    // The start value is captured when the delay is over.
    if (s->delay > 0 && !s->hasFrom) s->started = false;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = s_.lock()) s->unscaled = unscaled;
    return *this;
}
float Tween::elapsed() const {
    auto s = s_.lock();
    return s ? s->elapsed : 0;
}
float Tween::duration() const {
    auto s = s_.lock();
    return s ? s->duration : 0;
}

// ---- module

Tweens::Tweens(World& w) : world_(w) {
    system_ = w.AddSystem(Phase::Tweens, 0, [this] {
        Advance(world_.time.deltaTime, world_.time.unscaledDeltaTime);
    });
}

Tweens::~Tweens() {
    world_.RemoveSystem(system_);
    for (auto& s : list_) s->dead = true;
}

Tween Tweens::MoveTo(Transform* t, Vec2 worldTarget, float duration, Ease ease) {
    TweenSpec s;
    s.kind = TweenKind::Move;
    s.transform = t;
    s.to = worldTarget;
    s.duration = duration;
    s.ease = ease;
    return Start(std::move(s));
}

Tween Tweens::LocalMoveTo(Transform* t, Vec2 localTarget, float duration, Ease ease) {
    TweenSpec s;
    s.kind = TweenKind::LocalMove;
    s.transform = t;
    s.to = localTarget;
    s.duration = duration;
    s.ease = ease;
    return Start(std::move(s));
}

Tween Tweens::RotateTo(Transform* t, float degrees, float duration, Ease ease) {
    TweenSpec s;
    s.kind = TweenKind::Rotate;
    s.transform = t;
    s.to = {degrees, 0};
    s.duration = duration;
    s.ease = ease;
    return Start(std::move(s));
}

Tween Tweens::ScaleTo(Transform* t, Vec2 scale, float duration, Ease ease) {
    TweenSpec s;
    s.kind = TweenKind::Scale;
    s.transform = t;
    s.to = scale;
    s.duration = duration;
    s.ease = ease;
    return Start(std::move(s));
}

Tween Tweens::FloatTo(Object* owner, float from, float to, float duration, std::function<void(float)> apply,
                      Ease ease) {
    TweenSpec s;
    s.kind = TweenKind::Float;
    s.owner = owner;
    s.apply = std::move(apply);
    s.hasFrom = true;
    s.from = {from, 0};
    s.to = {to, 0};
    s.duration = duration;
    s.ease = ease;
    return Start(std::move(s));
}

// A null or dead target gives an empty handle, on which the chained setters do nothing. A tween
// with a delay and no given start is left unbegun; Advance captures its start when the delay ends.
Tween Tweens::Start(TweenSpec spec) {
    auto s = std::make_shared<TweenState>();
    s->kind = spec.kind;
    if (spec.kind == TweenKind::Float) {
        if (!spec.owner || !spec.owner->IsAlive()) return {};
        s->life = spec.owner->life();
        s->key = spec.owner;
        // Remembers the component's scene object too, so that killing by scene object also finds
        // tweens owned by its components.
        if (auto* c = dynamic_cast<const Component*>(spec.owner)) s->keyObject = c->gameObject();
        s->apply = std::move(spec.apply);
        spec.hasFrom = true;
    } else {
        if (!spec.transform || !spec.transform->gameObject() || !spec.transform->gameObject()->IsAlive()) return {};
        s->transform = spec.transform;
        s->life = spec.transform->gameObject()->life();
        s->key = spec.transform->gameObject();
    }
    s->from = spec.from;
    s->to = spec.to;
    // A zero or negative duration becomes 0; such a tween still waits for Advance, which then
    // finishes it in a single step.
    s->duration = spec.duration > 0 ? spec.duration : 0;
    s->delay = spec.delay > 0 ? spec.delay : 0;
    s->ease = spec.ease;
    s->unscaled = spec.unscaled;
    s->onComplete = std::move(spec.onComplete);
    // Without a delay the start is taken now, so whatever moves the object before the tween's
    // first frame is overwritten by the tween.
    s->hasFrom = spec.hasFrom;
    if (s->delay <= 0 || s->hasFrom) s->Begin();
    list_.push_back(s);
    return Tween(s);
}

int Tweens::Kill(const Object* target, bool complete) {
    // keyObject is null unless a component owns the tween, so without this check a null target
    // would match unrelated tweens.
    if (!target) return 0;
    int n = 0;
    // Completions run inside this loop and may call Kill again. The raised counter stops that
    // inner call from erasing entries under the index, and the fixed count leaves out tweens the
    // completions start.
    ++advancing_;
    std::size_t count = list_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto s = list_[i];
        if (s->dead || (s->key != target && s->keyObject != target)) continue;
        ++n;
        FinishState(*s, complete);
    }
    --advancing_;
    Compact();
    return n;
}

void Tweens::KillAll(bool complete) {
    ++advancing_;
    std::size_t count = list_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto s = list_[i];
        FinishState(*s, complete);
    }
    --advancing_;
    Compact();
}

int Tweens::CountOn(const Object* target) const {
    int n = 0;
    for (auto& s : list_)
        if (!s->dead && s->Alive() && (s->key == target || s->keyObject == target)) ++n;
    return n;
}

std::size_t Tweens::ActiveCount() const {
    std::size_t n = 0;
    for (auto& s : list_)
        if (!s->dead && s->Alive()) ++n;
    return n;
}

void Tweens::Advance(float scaledDt, float unscaledDt) {
    ++advancing_;
    // Tweens started by a completion begin advancing in the next frame.
    std::size_t count = list_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Takes its own reference, because a callback that starts a tween can make the list
        // reallocate.
        auto s = list_[i];
        if (s->dead) continue;
        if (!s->Alive()) {
            s->dead = true;  // its object is gone: no value, no completion
            continue;
        }
        float dt = s->unscaled ? unscaledDt : scaledDt;
        if (s->delay > 0) {
            s->delay -= dt;
            if (s->delay > 0) continue;
            // With 0.01 s of delay left and a frame of 0.016 s, the tween runs 0.006 s in this
            // frame, so delays don't round up to whole frames.
            dt = -s->delay;  // the part of this frame after the delay
            s->delay = 0;
            if (!s->started) s->Begin();
        }
        // At a time scale of 0 nothing is added, yet the value is written again, so a frozen tween
        // past its delay still holds its object in place.
        s->elapsed += dt;
        float t = s->duration > 0 ? s->elapsed / s->duration : 1.f;
        s->WriteAt(t);
        if (t >= 1) {
            s->dead = true;
            auto cb = std::move(s->onComplete);
            if (cb) cb();
        }
    }
    --advancing_;
    Compact();
}

// Does nothing inside a nested call; the outermost Advance, Kill or KillAll erases the dead states
// once its counter is back at 0.
void Tweens::Compact() {
    if (advancing_ > 0) return;
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const auto& s) { return s->dead; }), list_.end());
}

}  // namespace ae
