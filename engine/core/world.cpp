/*
 * Runs a world of objects frame by frame: Step advances the clock, then calls starts, fixed steps,
 * updates, routines and systems in a fixed order, and ends with destruction and scene switches.
 * Destruction has two stages. DestroyNow and DestroyComponentNow run the callbacks and mark things
 * dead, and Compact later takes them out of the lists and frees them, so raw pointers stay usable
 * in between. Since callbacks may create, destroy or deactivate nearly anything, loops here walk
 * copies or indexes and test the state again after each call.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace ae {

namespace {
// The newest world; each one remembers its predecessor in previous_, so they must be destroyed in
// reverse order of creation.
World* g_world = nullptr;
std::uint64_t g_nextObjectId = 1;
// Slack for comparing summed frame times with due times, so that rounding does not delay an event
// by a frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Object::Object() : life_(std::make_shared<Life>()), id_(g_nextObjectId++) {}
// Delegates to the default constructor: sharing the Life would make the death of one copy kill the
// other.
Object::Object(const Object&) : Object() {}
// Each Ref shares the Life block, so it can still read this flag after the object's memory is
// gone.
Object::~Object() { life_->alive = false; }

World::World() : previous_(g_world) { g_world = this; }

World::~World() {
    // By index: an OnDestroy may still create objects.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        // Roots only, since DestroyNow takes the children with their parent.
        if (go->IsAlive() && !go->transform_.parent_) DestroyNow(go);
    }
    Compact();
    graveyard_.clear();
    componentGraveyard_.clear();
    routines_.clear();
    // Newest first, so a module can still use those made before it while it is torn down.
    for (auto it = moduleOrder_.rbegin(); it != moduleOrder_.rend(); ++it) modules_.erase(*it);
    // Restored last, so the destructors run above still find this world through Current().
    g_world = previous_;
}

World& World::Current() {
    if (!g_world) {
        // Its constructor sets g_world, so later calls take the ordinary path and Exists() becomes
        // true.
        static World fallback;  // a world for code that runs before the app made one
        return fallback;
    }
    return *g_world;
}

bool World::Exists() { return g_world != nullptr; }

// ---- objects

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
    std::unique_ptr<GameObject> up(new GameObject(name));
    GameObject* go = up.get();
    go->scene_ = active_.handle;
    go->activeInHierarchy_ = true;
    objects_.push_back(std::move(up));
    if (parent && (!parent->IsAlive() || parent->destroying_)) {
        Log::Warn(Str("Create: the parent of ", name, " is destroyed; made at the top level"));
        parent = nullptr;
    }
    if (parent) {
        // The parent's scene replaces the active one, so a child made under a persistent object is
        // persistent too.
        go->scene_ = parent->scene_;
        go->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&go->transform_);
        go->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return go;
}

// Stores the component first, then wakes it. On an active object Awake and OnEnable run before
// this returns; on an inactive one both wait for Activate. Start is left to RunStarts in either
// case.
void World::Attach(GameObject* go, std::unique_ptr<Component> c, std::type_index type) {
    Component* comp = c.get();
    comp->go_ = go;
    go->components_.push_back(std::move(c));
    if (!go->IsAlive() || go->destroying_) {
        // Kept with its object until that is freed, but never alive.
        Log::Warn(Str("AddComponent: ", go->name, " is destroyed"));
        comp->MarkDead();
        deadPending_ = true;
        return;
    }
    auto* b = dynamic_cast<Behaviour*>(comp);
    if (!b) return;
    Busy busy(*this);
    auto it = executionOrder_.find(type);
    b->order_ = it == executionOrder_.end() ? 0 : it->second;
    b->seq_ = nextSeq_++;
    b->awoken_ = b->started_ = b->enabledCalled_ = false;
    b->routines_.clear();
    b->invokes_.clear();
    RegisterBehaviour(b);
    if (go->activeInHierarchy_ && !go->destroying_) {
        b->awoken_ = true;
        b->Awake();
        // Awake may have destroyed or disabled the component or switched its object off, so each
        // condition is tested after it.
        if (b->IsAlive() && b->enabled_ && go->activeInHierarchy_) EnableBehaviour(b);
    }
}

void World::RegisterBehaviour(Behaviour* b) {
    // Must come before the insertion, so that a walk in progress can keep the list as it was.
    BehavioursWillChange();
    // Kept sorted by (order, sequence); sequences only grow, so insert after equal orders.
    auto pos = std::upper_bound(behaviours_.begin(), behaviours_.end(), b, [](Behaviour* a, Behaviour* x) {
        return a->order_ < x->order_;
    });
    behaviours_.insert(pos, b);
}

void World::EnableBehaviour(Behaviour* b) {
    // enabledCalled_ pairs the callbacks: OnEnable does not run twice without an OnDisable
    // between, nor OnDisable without an earlier OnEnable.
    if (b->enabledCalled_) return;
    Busy busy(*this);
    b->enabledCalled_ = true;
    b->OnEnable();
    // Enabling again before the first Start queues the behaviour twice; RunStarts skips the second
    // entry because started_ is set by then.
    if (!b->started_) pendingStart_.push_back(b);
}

void World::DisableBehaviour(Behaviour* b) {
    if (!b->enabledCalled_) return;
    Busy busy(*this);
    b->enabledCalled_ = false;
    b->OnDisable();
}

// Brings the cached activeInHierarchy_ in line with the parent and the object's own switch. When
// nothing changes it returns early, so callbacks are not repeated.
void World::RefreshActive(GameObject* go, bool parentActive) {
    bool should = parentActive && go->activeSelf_ && !go->destroying_;
    if (should == go->activeInHierarchy_) return;
    Busy busy(*this);
    if (should)
        Activate(go);
    else
        Deactivate(go, true);
}

// Works in two passes: the whole subtree is marked active before the first Awake, so callbacks see
// their parents and children already active. Children are pushed in reverse, which makes the stack
// yield parents first and siblings in order.
void World::Activate(GameObject* root) {
    std::vector<GameObject*> woke;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // A child that is switched off itself also shields everything below it.
        if (!g->activeSelf_ || g->activeInHierarchy_ || !g->IsAlive()) continue;
        g->activeInHierarchy_ = true;
        woke.push_back(g);
        for (auto it = g->transform_.children_.rbegin(); it != g->transform_.children_.rend(); ++it)
            stack.push_back((*it)->go_);
    }
    for (GameObject* g : woke) {
        // Copied because Awake may add components and so reallocate the list. Attach wakes those
        // itself, as the object is already marked active.
        std::vector<Behaviour*> bs;
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.push_back(b);
        for (Behaviour* b : bs) {
            // An earlier callback may have switched the object off again; the rest then stay
            // asleep.
            if (!g->activeInHierarchy_) break;
            if (!b->IsAlive()) continue;
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            if (b->IsAlive() && b->enabled_ && g->activeInHierarchy_) EnableBehaviour(b);
        }
    }
}

// The counterpart of Activate, with all flags cleared before the first callback. If notify is
// false, routines still end but OnDisable is not called.
void World::Deactivate(GameObject* root, bool notify) {
    std::vector<GameObject*> slept;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeInHierarchy_) continue;
        g->activeInHierarchy_ = false;
        slept.push_back(g);
        for (auto it = g->transform_.children_.rbegin(); it != g->transform_.children_.rend(); ++it)
            stack.push_back((*it)->go_);
    }
    for (GameObject* g : slept) {
        // A snapshot: OnDisable may add components.
        std::vector<Behaviour*> bs;
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.push_back(b);
        for (Behaviour* b : bs) {
            // Done for disabled behaviours as well, because routines depend on the object being
            // active and not on the enabled flag.
            b->StopAllCoroutines();
            b->CancelInvoke();
            if (notify) DisableBehaviour(b);
        }
    }
}

GameObject* World::FindByName(const std::string& name) const {
    // Objects are kept in creation order, so the oldest match wins.
    for (auto& go : objects_)
        if (go->IsAlive() && !go->destroying_ && go->activeInHierarchy_ && go->name == name) return go.get();
    return nullptr;
}

std::vector<GameObject*> World::FindWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (go->IsAlive() && !go->destroying_ && go->activeInHierarchy_ && go->tag == tag) out.push_back(go.get());
    return out;
}

std::size_t World::ObjectCount() const {
    std::size_t n = 0;
    for (auto& go : objects_)
        if (go->IsAlive()) ++n;
    return n;
}

// Only queues the object, which stays usable until ProcessDestroys runs late in the frame. A delay
// counts scaled time, so it stands still while the time scale is 0. The queue holds a Ref, so an
// object that dies earlier is simply passed over.
void World::Destroy(Object* o, float delay) {
    if (!o || !o->IsAlive()) return;
    if (delay > 0) {
        delayedDestroy_.push_back({Ref<Object>(o), time.time + delay});
        return;
    }
    destroyQueue_.push_back(Ref<Object>(o));
}

void World::DestroyImmediate(Object* o) {
    if (!o || !o->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
    // Freed at the end of the frame: the caller (often the object itself) may still be running.
}

// Takes down a subtree: OnDisable runs for all of it first, then the children are destroyed, then
// this object's own components get OnDestroy. Nothing is freed here.
void World::DestroyNow(GameObject* go) {
    if (go->destroying_ || !go->IsAlive()) return;
    Busy busy(*this);
    // Set before any callback, so that a nested destroy returns at once and new components or
    // children are refused.
    go->destroying_ = true;
    if (go->activeInHierarchy_) Deactivate(go, true);
    // A copy, since callbacks may change the child list during the loop.
    auto children = go->transform_.children_;
    for (auto* ch : children) DestroyNow(ch->go_);
    // By index: OnDestroy may add components (they are refused, but still stored).
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->IsAlive()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            b->StopAllCoroutines();
            b->CancelInvoke();
            // A behaviour that never woke gets no OnDestroy.
            if (b->awoken_) b->OnDestroy();
            b->StopAllCoroutines();
            b->CancelInvoke();
        }
        c->MarkDead();
    }
    deadPending_ = true;
    // Only the top of the destroyed subtree is cut from a surviving parent; the links inside it
    // stay.
    if (auto* p = go->transform_.parent_; p && !p->go_->destroying_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &go->transform_), sib.end());
        go->transform_.parent_ = nullptr;
    }
    // Marked last, so that a Ref to the object still resolves during its own callbacks.
    go->MarkDead();
}

// Same order as for a whole object: routines end, then OnDisable, then OnDestroy, and only then do
// Refs read as absent.
void World::DestroyComponentNow(Component* c) {
    Busy busy(*this);
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->StopAllCoroutines();
        b->CancelInvoke();
        DisableBehaviour(b);
        if (b->awoken_) b->OnDestroy();
    }
    c->MarkDead();
    deadPending_ = true;
}

void World::ProcessDestroys() {
    // Timers whose object has died are dropped, and those that are due join the queue, so both
    // kinds of destroy go through the loop below.
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        if (!it->obj) {
            it = delayedDestroy_.erase(it);
        } else if (time.time + kTimeEpsilon >= it->at) {
            destroyQueue_.push_back(it->obj);
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    // Repeats because callbacks may queue more, which then go in the same frame. The queue is
    // moved out first, so that additions do not disturb the loop over q.
    while (!destroyQueue_.empty()) {
        auto q = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : q)
            if (Object* o = r.get()) {
                if (auto* go = dynamic_cast<GameObject*>(o))
                    DestroyNow(go);
                else if (auto* c = dynamic_cast<Component*>(o))
                    DestroyComponentNow(c);
            }
    }
}

void World::Compact() {
    if (routinesEnded_) {
        routinesEnded_ = false;
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->done; }),
                        routines_.end());
    }
    if (!deadPending_) return;
    // Cleared first, so that anything marked dead while this runs asks for another pass.
    deadPending_ = false;
    // The raw pointers leave both behaviour lists before the components are freed below; otherwise
    // the next walk would read freed memory.
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return !b->IsAlive(); }),
                      behaviours_.end());
    pendingStart_.erase(
        std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](Behaviour* b) { return !b->IsAlive(); }),
        pendingStart_.end());
    for (auto& go : objects_) {
        // A dead object keeps its components and is freed together with them.
        if (!go->IsAlive()) continue;
        auto& cs = go->components_;
        for (auto it = cs.begin(); it != cs.end();) {
            if (!(*it)->IsAlive()) {
                componentGraveyard_.push_back(std::move(*it));
                it = cs.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (!(*it)->IsAlive()) {
            graveyard_.push_back(std::move(*it));
            it = objects_.erase(it);
        } else {
            ++it;
        }
    }
    // Destructors run only here, once the lists above are consistent again.
    componentGraveyard_.clear();
    graveyard_.clear();
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Starts at the root because a scene switch looks only at the scene of root objects. Calling
    // this on a child therefore keeps its whole tree.
    GameObject* root = go->transform_.root()->go_;
    std::vector<Transform*> stack{&root->transform_};
    while (!stack.empty()) {
        auto* t = stack.back();
        stack.pop_back();
        t->go_->scene_ = kPersistentScene;
        for (auto* c : t->children_) stack.push_back(c);
    }
}

// ---- templates

GameObject* World::CloneRecursive(GameObject* src, Transform* parent) {
    // Taken first: the copy may be going under src itself.
    std::vector<Transform*> children = src->transform_.children_;
    GameObject* go = CreateObject(src->name, parent ? parent->go_ : nullptr);
    // Copies the object's own switch, so a child that is off in the template stays off when the
    // copy is woken.
    go->activeSelf_ = src->activeSelf_;
    go->activeInHierarchy_ = false;  // woken by the caller
    go->tag = src->tag;
    go->layer = src->layer;
    go->transform_.localPosition = src->transform_.localPosition;
    go->transform_.localRotation = src->transform_.localRotation;
    go->transform_.localScale = src->transform_.localScale;
    for (auto& c : src->components_) {
        if (!c->IsAlive()) continue;
        if (!c->CloneInto(go)) Log::Warn(Str("Instantiate: a component of ", src->name, " cannot be copied"));
    }
    for (auto* ch : children)
        if (ch->go_->IsAlive()) CloneRecursive(ch->go_, &go->transform_);
    return go;
}

GameObject* World::Instantiate(GameObject* original, Vec2 position, float rotation, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the template object no longer exists");
        return nullptr;
    }
    if (parent && (!parent->go_->IsAlive() || parent->go_->destroying_)) {
        Log::Warn(Str("Instantiate: the parent of ", original->name, " is destroyed; made at the top level"));
        parent = nullptr;
    }
    Busy busy(*this);
    GameObject* go = CloneRecursive(original, parent);
    go->name = original->name + "(Clone)";
    // These are world values, so they are set once the parent is in place. The local scale stays
    // that of the template.
    go->transform_.SetPosition(position);
    go->transform_.SetRotation(rotation);
    // Wakes the finished copy, so Awake sees all components and children as well as the final name
    // and position.
    RefreshActive(go, go->transform_.parent_ ? go->transform_.parent_->go_->activeInHierarchy_ : true);
    return go;
}

GameObject* World::Instantiate(const Prefab& prefab, Vec2 position, float rotation, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    Busy busy(*this);
    GameObject* go = CreateObject("New Object", parent ? parent->go_ : nullptr);
    // Held inactive while the template function fills it in, so that no Awake runs on a half-built
    // object.
    go->activeInHierarchy_ = false;
    go->transform_.SetPosition(position);
    go->transform_.SetRotation(rotation);
    prefab(*go);
    RefreshActive(go, go->transform_.parent_ ? go->transform_.parent_->go_->activeInHierarchy_ : true);
    return go;
}

void World::RegisterPrefab(const std::string& name, Prefab p) { prefabs_[name] = std::move(p); }
bool World::HasPrefab(const std::string& name) const { return prefabs_.count(name) > 0; }

GameObject* World::Instantiate(const std::string& prefabName, Vec2 position, float rotation, Transform* parent) {
    auto it = prefabs_.find(prefabName);
    if (it == prefabs_.end()) {
        Log::Error(Str("Instantiate: no template named '", prefabName, "'"));
        return nullptr;
    }
    // A copy, as the function may register another template under this name while it runs.
    Prefab p = it->second;
    GameObject* go = Instantiate(p, position, rotation, parent);
    // A name chosen by the template function is kept.
    if (go && go->name == "New Object") go->name = prefabName;
    return go;
}

// ---- frame

int World::AddSystem(Phase phase, int order, std::function<void()> fn) {
    int id = nextSystem_++;
    System s{id, phase, order, std::move(fn)};
    // upper_bound places a system after its equals, so those with the same phase and order run in
    // the order they were added.
    auto pos = std::upper_bound(systems_.begin(), systems_.end(), s, [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    systems_.insert(pos, std::move(s));
    return id;
}

void World::RemoveSystem(int id) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; }),
                   systems_.end());
}

void World::RunPhase(Phase p) {
    // Ids stay valid while systems come and go. One added during the phase first runs the next
    // time the phase does.
    std::vector<int> ids;
    for (auto& s : systems_)
        if (s.phase == p) ids.push_back(s.id);
    for (int id : ids) {
        // One removed by an earlier system of this phase does not run.
        auto it = std::find_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; });
        if (it == systems_.end()) continue;
        auto fn = it->fn;  // a system may remove itself while it runs
        fn();
    }
}

void World::SetExecutionOrder(std::type_index type, int order) {
    // Remembered for behaviours attached later; the loop below updates those already present. The
    // type must match exactly, so a derived class needs its own entry.
    executionOrder_[type] = order;
    bool changed = false;
    for (Behaviour* b : behaviours_)
        if (b->IsAlive() && std::type_index(typeid(*b)) == type && b->order_ != order) {
            b->order_ = order;
            changed = true;
        }
    // Has to precede the sort, or a walk in progress could skip some behaviours and visit others
    // twice.
    if (changed) BehavioursWillChange();
    if (changed)
        std::stable_sort(behaviours_.begin(), behaviours_.end(), [](Behaviour* a, Behaviour* b) {
            return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
        });
}

// Copies the list only when it changes during a walk, which spares a copy on ordinary frames.
// Later changes in the same walk must not replace that first copy, hence walkCopied_.
void World::BehavioursWillChange() {
    if (walking_ && !walkCopied_) {
        walkCopy_ = behaviours_;
        walkCopied_ = true;
    }
}

// Calls fn on the behaviours that were listed when the walk began. Each is tested just before its
// call, so one that an earlier callback destroyed or disabled is passed over.
template <class F>
void World::ForEachStarted(F&& fn) {
    auto runs = [](Behaviour* b) { return b->IsAlive() && b->started_ && b->isActiveAndEnabled(); };
    if (walking_) {  // a walk inside a walk takes its own copy
        auto snap = behaviours_;
        for (Behaviour* b : snap)
            if (runs(b)) fn(b);
        return;
    }
    walking_ = true;
    walkCopied_ = false;
    for (std::size_t i = 0;; ++i) {
        // Chosen again at each step, because fn may have caused the copy. The index stays right,
        // as the copy holds the same order.
        const auto& list = walkCopied_ ? walkCopy_ : behaviours_;
        if (i >= list.size()) break;
        Behaviour* b = list[i];
        if (runs(b)) fn(b);
    }
    walking_ = false;
    walkCopied_ = false;
    walkCopy_.clear();
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    // Anything enabled by a Start call goes into the emptied list and waits for the next frame.
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    std::stable_sort(list.begin(), list.end(), [](Behaviour* a, Behaviour* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
    });
    for (Behaviour* b : list) {
        // One that is inactive now is dropped, not lost: started_ is still false, so
        // EnableBehaviour queues it again.
        if (!b->IsAlive() || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->Start();
    }
}

void World::Step(float dt) {
    inFrame_ = true;
    auto& t = time;
    t.frameCount++;
    float udt = dt > 0 ? dt : 0;
    t.unscaledDeltaTime = udt;
    t.unscaledTime += udt;
    // Only scaled time is capped. With a maximum of 0.1, a frame of 0.5 at scale 2 adds 0.5 to
    // unscaled time and 0.2 to scaled time.
    float cdt = std::min(udt, t.maximumDeltaTime);
    t.deltaTime = cdt * t.timeScale;
    t.time += t.deltaTime;

    RunPhase(Phase::Input);
    // Before all updates, so Start precedes the first Update. A behaviour made during Update is
    // started in the next frame.
    RunStarts();

    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    // What is left over carries into the next frame: 0.05 with steps of 0.02 runs two and keeps
    // 0.01. The small slack stops rounding from losing a step.
    while (t.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        ForEachStarted([](Behaviour* b) { b->FixedUpdate(); });
        RunPhase(Phase::FixedStep);
        t.inFixedStep = false;
        // After eight steps the rest is thrown away, so one slow frame does not make the following
        // ones slower still.
        if (++steps >= 8) {
            fixedAccumulator_ = 0;
            break;
        }
    }

    ForEachStarted([](Behaviour* b) { b->Update(); });
    RunPhase(Phase::AfterUpdate);
    // Routines resume after Update and before LateUpdate, which therefore sees their changes in
    // the same frame.
    ResumeRoutines();
    ForEachStarted([](Behaviour* b) { b->LateUpdate(); });
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    RunPhase(Phase::Camera);
    // Destroys and the scene switch come before Compact, so one pass can free what both left dead.
    ProcessDestroys();
    ActivatePendingScene();
    Compact();
    RunPhase(Phase::EndFrame);
    inFrame_ = false;
}

void World::SendApplicationPause(bool paused) {
    Busy busy(*this);
    // A copy, as callbacks may change the list. started_ is not tested, so a behaviour may be told
    // of a pause before its Start.
    auto snap = behaviours_;
    for (Behaviour* b : snap)
        if (b->IsAlive() && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

// ---- routines

RoutineHandle World::StartRoutine(Behaviour* owner, Routine r) {
    if (!r.valid()) return {};
    // The enabled flag is not tested: a disabled behaviour on an active object may start routines.
    if (!owner || !owner->IsAlive() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Log::Warn(Str("A routine could not start: ", owner && owner->gameObject() ? owner->gameObject()->name : "?",
                      " is inactive"));
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    // Ownership of the coroutine frame passes to the state here; from now on Resume and
    // StopRoutine destroy it.
    s->h = r.Release();
    s->owner = owner;
    // Gives code that has only the coroutine handle a way back to this state.
    s->h.promise().state = s.get();
    routines_.push_back(s);
    auto& list = owner->routines_;
    // Finished entries are cleared out only once the list has grown past 16, which keeps most
    // starts cheap.
    if (list.size() > 16)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](auto& w) {
                                      auto l = w.lock();
                                      return !l || l->done;
                                  }),
                   list.end());
    list.push_back(s);
    // Runs the first step after the routine is listed in both places, so a stop requested during
    // that step can find it. The returned handle may already be finished.
    Resume(s);
    return RoutineHandle(s);
}

void World::Resume(const std::shared_ptr<RoutineState>& s) {
    Busy busy(*this);
    // Cleared before resuming, because the next co_await fills the wait in again.
    s->kind = WaitKind::None;
    s->until = nullptr;
    s->executing = true;
    s->h.resume();
    s->executing = false;
    // Covers a routine that stopped itself: its frame could not be destroyed while it was
    // executing, so StopRoutine left that to this point.
    if (s->h.done() || s->stopped) {
        s->h.destroy();
        s->h = {};
        s->done = true;
        routinesEnded_ = true;
    }
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done || s->stopped) return;
    s->stopped = true;
    // A suspended frame is destroyed at once; for an executing one the stopped flag is enough, and
    // Resume finishes the work.
    if (!s->executing) {
        if (s->h) s->h.destroy();
        s->h = {};
        s->done = true;
        routinesEnded_ = true;
    }
}

std::size_t World::RunningRoutines() const {
    std::size_t n = 0;
    for (auto& s : routines_)
        if (!s->done && !s->stopped) ++n;
    return n;
}

void World::ResumeRoutines() {
    if (routines_.empty()) return;
    // The copy shares ownership, so states stay valid throughout. Routines started during the loop
    // are not visited in this pass.
    auto snap = routines_;
    const auto frame = time.frameCount;
    for (auto& s : snap) {
        if (s->done || s->stopped || s->executing) continue;
        bool ready = false;
        switch (s->kind) {
            case WaitKind::None: break;
            // The frame test here and below makes a routine that was suspended earlier in this
            // frame wait for a later one, even if its time is already due.
            case WaitKind::NextFrame: ready = frame > s->suspendFrame; break;
            case WaitKind::Scaled: ready = frame > s->suspendFrame && time.time + kTimeEpsilon >= s->resumeAt; break;
            case WaitKind::Realtime:
                ready = frame > s->suspendFrame && time.unscaledTime + kTimeEpsilon >= s->resumeAt;
                break;
            case WaitKind::Until: ready = frame > s->suspendFrame && s->until && s->until(); break;
            case WaitKind::Routine: {
                auto a = s->awaited.lock();
                // An expired state also counts as ended. There is no frame test, so the waiting
                // routine can go on in the same pass.
                ready = !a || a->done || a->stopped;
                break;
            }
        }
        if (ready) Resume(s);
    }
}

// ---- scenes

void World::RegisterScene(int buildIndex, const std::string& name, SceneBuilder builder) {
    scenes_[buildIndex] = {name, std::move(builder)};
}

bool World::HasScene(int buildIndex) const { return scenes_.count(buildIndex) > 0; }

std::vector<SceneInfo> World::LoadedScenes() const {
    // The active scene comes first. The persistent one is listed once, and only while a live
    // object belongs to it.
    std::vector<SceneInfo> out{active_};
    for (auto& go : objects_)
        if (go->IsAlive() && go->scene_ == kPersistentScene) {
            out.push_back({kPersistentScene, -1, "DontDestroyOnLoad"});
            break;
        }
    return out;
}

// Switches at once only when no frame, build or busy section is under way. Otherwise the index
// waits for the end of a frame, and a later call replaces it.
void World::LoadScene(int buildIndex) {
    if (inFrame_ || building_ || busy_ > 0)
        pendingImmediate_ = buildIndex;
    else
        ActivateScene(buildIndex);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex, float activationDelay) {
    // A load under way is never restarted: a launch pressed again changes nothing.
    if (pendingLoad_) {
        Log::Info(Str("Scene ", buildIndex, " not loaded: the load of scene ", pendingLoad_->buildIndex,
                      " is under way"));
        return pendingLoad_;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    // Without a delay, activation is allowed from the start. With one, ActivatePendingScene allows
    // it when the unscaled time is reached, or the caller may set the flag sooner.
    op->allowSceneActivation = activationDelay <= 0;
    op->activateAt = activationDelay > 0 ? time.unscaledTime + activationDelay : 0;
    // A failed operation comes back already finished and is not stored, so it does not block the
    // next load.
    if (!HasScene(buildIndex)) {
        Log::Error(Str("LoadSceneAsync: no scene with build index ", buildIndex));
        op->failed = true;
        op->isDone = true;
        return op;
    }
    pendingLoad_ = op;
    return op;
}

void World::ActivatePendingScene() {
    if (pendingImmediate_ >= 0) {
        int idx = pendingImmediate_;
        // Cleared before the switch, so that a LoadScene call made while the scene builds is kept
        // for later.
        pendingImmediate_ = -1;
        ActivateScene(idx);
    }
    if (!pendingLoad_) return;
    auto op = pendingLoad_;
    op->framesLoading++;
    // Progress counts frames, not work: 0.3, 0.6, then 0.9 until activation. An operation allowed
    // from the start switches in its second frame.
    op->progress = std::min(0.9f, 0.3f * static_cast<float>(op->framesLoading));
    if (!op->allowSceneActivation && op->activateAt > 0 && time.unscaledTime + kTimeEpsilon >= op->activateAt)
        op->allowSceneActivation = true;
    if (!op->allowSceneActivation || op->framesLoading < 2) return;
    // Released before the switch, so that the new scene may begin a load of its own.
    pendingLoad_.reset();
    op->failed = !ActivateScene(op->buildIndex);
    op->progress = 1;
    op->isDone = true;
}

// Destroys everything outside the persistent scene, then runs the builder under a new handle. A
// builder that returns false, throws or is empty counts as failed.
bool World::ActivateScene(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        Log::Error(Str("LoadScene: no scene with build index ", buildIndex));
        return false;
    }
    const std::string name = it->second.name;
    SceneInfo previous = active_;
    // What the switch destroys is freed at the end of the frame.
    DestroySceneRoots([](int scene) { return scene != kPersistentScene; });
    // Set before building, because CreateObject stamps new objects with this handle. Reloading the
    // same index still gets a new one, which tells old objects from new.
    active_ = {nextSceneHandle_++, buildIndex, name};
    bool ok = false;
    {
        Busy busy(*this);
        building_ = true;
        SceneBuilder builder = it->second.builder;
        try {
            ok = builder ? builder() : false;
        } catch (const std::exception& e) {
            Log::Error(Str("Scene '", name, "' (", buildIndex, ") threw while building: ", e.what()));
            ok = false;
        }
        building_ = false;
    }
    if (!ok) {
        Log::Error(Str("Scene '", name, "' (", buildIndex, ") failed to build"));
        // The new handle picks out just the objects of the failed attempt.
        int failed = active_.handle;
        DestroySceneRoots([failed](int scene) { return scene == failed; });
        active_ = previous;
        // The previous objects are already destroyed, so going back means building that scene
        // again. rebuilding_ limits this to one try: if 2 fails, 1 is rebuilt, and if that fails
        // too the recursion ends. The result is false even when the return succeeds.
        if (previous.buildIndex >= 0 && previous.buildIndex != buildIndex && !rebuilding_) {
            Log::Warn(Str("Returning to scene ", previous.buildIndex));
            rebuilding_ = true;
            ActivateScene(previous.buildIndex);
            rebuilding_ = false;
        }
        return false;
    }
    Busy busy(*this);
    // Raised only after a complete build, so listeners find the new scene active and filled.
    sceneLoaded.Raise(active_, LoadSceneMode::Single);
    return true;
}

void World::DestroySceneRoots(const std::function<bool(int scene)>& which) {
    // By index: an OnDestroy may create objects, which go with the scene too.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        // DestroyNow marks objects without removing them from objects_, so the index stays valid
        // during the loop.
        if (go->IsAlive() && !go->transform_.parent_ && which(go->scene_)) DestroyNow(go);
    }
}

}  // namespace ae
