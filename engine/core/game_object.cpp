/*
 * Implements the transform hierarchy, object and behaviour state changes, and the waiting side of
 * coroutines. Transforms store local values and compute world ones by walking up their parents on
 * each call, so nothing needs refreshing when an ancestor moves. Objects and behaviours update
 * their own flags first and then hand the consequences to the current World. An awaited wait
 * records its kind and resume condition in the routine's RoutineState, while each behaviour keeps
 * weak references to its routines so it can stop them.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ae {

// ---- Transform

Vec2 Transform::TransformPoint(Vec2 v) const {
    // The order is scale, rotate, translate, then the parent's own transform. With no rotation,
    // scale 2 and position (1, 0), the point (3, 0) becomes (7, 0).
    Vec2 p = localPosition + Rotate(v * localScale, localRotation);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 w) const {
    // Undoes TransformPoint in reverse order, so the ancestors come first: (7, 0) less (1, 0) is
    // (6, 0), and dividing by 2 restores (3, 0).
    Vec2 lp = parent_ ? parent_->InverseTransformPoint(w) : w;
    Vec2 v = Rotate(lp - localPosition, -localRotation);
    // An axis scaled to zero has lost its coordinate, so it returns 0 and avoids a division by
    // zero.
    return {localScale.x != 0 ? v.x / localScale.x : 0.f, localScale.y != 0 ? v.y / localScale.y : 0.f};
}

// Starts at the parent because an object's own rotation and scale do not move its origin.
Vec2 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec2 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const { return localRotation + (parent_ ? parent_->rotation() : 0.f); }

void Transform::SetRotation(float w) { localRotation = w - (parent_ ? parent_->rotation() : 0.f); }

// Scales are multiplied axis by axis without regard to rotation, so under a rotated, unevenly
// scaled parent this is only an approximation.
Vec2 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

Vec2 Transform::right() const { return Rotate({1, 0}, rotation()); }
Vec2 Transform::up() const { return Rotate({0, 1}, rotation()); }

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(i)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after the removal, when the list is one shorter: among three siblings the highest
    // index is 2, which appends at the end.
    i = std::clamp(i, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + i, this);
}
// Any index past the end would do, since SetSiblingIndex clamps it.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes one path segment per round and searches direct children only, so "A/B" finds A here and
// then B under it. The first living match is final: if two children are called A, the second is
// never searched for B.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->go_->IsAlive() && c->go_->name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which SetParent relies on to refuse making an object
// its own parent.
bool Transform::IsChildOf(const Transform* t) const {
    for (const Transform* c = this; c; c = c->parent_)
        if (c == t) return true;
    return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_ || !go_->IsAlive()) return;
    if (p && (!p->go_->IsAlive() || p->go_->destroying_)) {
        Log::Error(Str("SetParent: the new parent of ", go_->name, " is destroyed"));
        return;
    }
    // A cycle would make the upward walks, such as root() and position(), run forever.
    if (p && p->IsChildOf(this)) {
        Log::Error(Str("SetParent: ", go_->name, " cannot become a child of its own descendant"));
        return;
    }
    // Read before the link changes, because all three are computed through the current parent.
    Vec2 wp = position();
    float wr = rotation();
    Vec2 ws = lossyScale();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        // parent_ is already the new one, so these setters convert the saved world values into its
        // space.
        SetPosition(wp);
        SetRotation(wr);
        Vec2 ps = p ? p->lossyScale() : Vec2{1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A parent axis of
        // zero cannot be divided out, so the world value is kept.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    }
    // An object without a parent is treated as if it had an active one.
    if (World::Exists()) World::Current().RefreshActive(go_, p ? p->go_->activeInHierarchy_ : true);
    if (p) {
        int sc = p->go_->scene_;
        // The whole subtree takes the new parent's scene, using an explicit stack in place of
        // recursion. Detaching to no parent leaves the scene unchanged.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            auto* t = stack.back();
            stack.pop_back();
            t->go_->scene_ = sc;
            for (auto* ch : t->children_) stack.push_back(ch);
        }
    }
}

// ---- GameObject

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    return World::Current().CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) { return World::Current().FindByName(name); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return World::Current().FindWithTag(tag);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    // The object's own flag is only half of the answer; whether it is active in the hierarchy also
    // depends on its parent, so that state is passed along.
    bool parentActive = transform_.parent_ ? transform_.parent_->go_->activeInHierarchy_ : true;
    World::Current().RefreshActive(this, parentActive);
}

void GameObject::Attach(std::unique_ptr<Component> c, std::type_index type) {
    World::Current().Attach(this, std::move(c), type);
}

Component* GameObject::AttachClone(std::unique_ptr<Component> c) {
    Component* p = c.get();
    // Asks the object, not the pointer, for its type, so the clone is attached under its concrete
    // class.
    std::type_index t(typeid(*p));
    Attach(std::move(c), t);
    return p;
}

// ---- Behaviour

Behaviour::~Behaviour() {
    // The world may already be gone at shutdown, and then there is no scheduler left to ask.
    if (!World::Exists()) return;
    for (auto& w : routines_)
        if (auto s = w.lock()) World::Current().StopRoutine(s);
    for (auto& w : invokes_)
        if (auto s = w.lock()) World::Current().StopRoutine(s);
}

void Behaviour::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // The flag is kept even when the object is inactive, but the world is told only about a living
    // behaviour on an active object.
    if (!gameObject() || !gameObject()->activeInHierarchy() || !IsAlive()) return;
    if (e)
        World::Current().EnableBehaviour(this);
    else
        World::Current().DisableBehaviour(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine r) { return World::Current().StartRoutine(this, std::move(r)); }

void Behaviour::StopAllCoroutines() {
    // Moved out first so that the loop does not walk a vector that stopping a routine could
    // change; the clear then guarantees the member is empty.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& w : list)
        if (auto s = w.lock()) World::Current().StopRoutine(s);
}

Routine CallNextFrame(std::function<void()> f) {
    // f is a by-value parameter and so lives in the coroutine frame, which keeps it valid across
    // the wait.
    co_await NextFrame();
    f();
}

Routine CallAfterRealtime(float s, std::function<void()> f) {
    co_await WaitRealtime(s);
    f();
}

namespace {
Routine InvokeAfter(std::function<void()> f, float delay) {
    co_await Wait(delay);
    f();
}
}  // namespace

RoutineHandle Behaviour::Invoke(std::function<void()> f, float delay) {
    auto h = World::Current().StartRoutine(this, InvokeAfter(std::move(f), delay));
    // Kept apart so that StopAllCoroutines leaves delayed calls alone.
    if (auto s = h.state().lock()) {
        auto& r = routines_;
        // Takes the routine out of the ordinary list before adding it to invokes_, so it is
        // tracked in one list only and CancelInvoke is what stops it.
        r.erase(std::remove_if(r.begin(), r.end(), [&](auto& w) { return w.lock() == s; }), r.end());
        invokes_.push_back(s);
    }
    return h;
}

void Behaviour::CancelInvoke() {
    auto list = std::move(invokes_);
    invokes_.clear();
    for (auto& w : list)
        if (auto s = w.lock()) World::Current().StopRoutine(s);
}

// ---- Routine plumbing

void Routine::promise_type::unhandled_exception() {
    // An exception escaping a routine ends the process; it is not passed on to whoever resumed the
    // routine.
    Log::Error("A routine threw an exception");
    std::terminate();
}

void RoutineHandle::Stop() {
    // Stopping through a handle whose routine has already gone does nothing.
    if (auto s = s_.lock(); s && World::Exists()) World::Current().StopRoutine(s);
}

static RoutineState* StateOf(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    // Without a state there is nowhere to record the wait, so this is treated as fatal.
    if (!s) {
        Log::Error("A routine was awaited outside the routine scheduler");
        std::terminate();
    }
    return s;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->kind = WaitKind::Routine;
    s->awaited = s_;
    s->suspendFrame = World::Current().time.frameCount;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    auto& t = World::Current().time;
    s->suspendFrame = t.frameCount;
    // A zero or negative delay is recorded as a wait for the next frame, so Invoke with delay 0
    // takes this branch too.
    if (seconds <= 0) {
        s->kind = WaitKind::NextFrame;
    } else if (realtime) {
        s->kind = WaitKind::Realtime;
        // Stored as an absolute time on the unscaled clock: 2 seconds requested at 10 gives 12.
        // The scaled branch does the same with the game clock.
        s->resumeAt = t.unscaledTime + seconds;
    } else {
        s->kind = WaitKind::Scaled;
        s->resumeAt = t.time + seconds;
    }
}

void WaitCondition::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->kind = WaitKind::Until;
    // The condition is stored for later and is not evaluated here.
    s->until = done;
    s->suspendFrame = World::Current().time.frameCount;
}

}  // namespace ae
