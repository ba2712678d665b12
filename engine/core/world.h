#pragma once
// The world: owns every scene object, runs the frame, the routines, the scenes and the modules.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace ae {

// Phases of a frame that engine modules hook into, in frame order.
enum class Phase {
    Input,         // before anything else
    FixedStep,     // inside each fixed step, after FixedUpdate (physics)
    AfterUpdate,   // after Update, before routines resume
    Tweens,        // after LateUpdate
    Animation,
    Camera,
    EndFrame,      // after deferred destroys
};

// An engine module kept by the world (physics, tweens, animation...), made on first use.
class WorldModule {
public:
    virtual ~WorldModule() = default;
};

struct TimeState {
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    int targetFrameRate = 60;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

struct SceneInfo {
    int handle = 0;
    int buildIndex = -1;
    std::string name;
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A scene load in progress. progress stops at 0.9 until activation is allowed.
struct AsyncOperation {
    int buildIndex = -1;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    double activateAt = 0;  // unscaled time; with an activation delay
    bool failed = false;
    int framesLoading = 0;
};

using SceneBuilder = std::function<bool()>;
// A template asset: fills a new root object that Instantiate has made, placed and parented.
using Prefab = std::function<void(GameObject& root)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    static World& Current();
    static bool Exists();

    // One frame with dt seconds of real time.
    void Step(float dt);

    TimeState time;

    // Objects
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    void Destroy(Object* o, float delay = 0);
    void DestroyImmediate(Object* o);
    void DontDestroyOnLoad(GameObject* go);
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (!go->IsAlive() || go->destroying_) continue;
            if (!includeInactive && !go->activeInHierarchy_) continue;
            if (auto* p = go->GetComponent<T>()) return p;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (!go->IsAlive() || go->destroying_) continue;
            if (!includeInactive && !go->activeInHierarchy_) continue;
            for (auto* p : go->GetComponents<T>()) out.push_back(p);
        }
        return out;
    }
    GameObject* FindByName(const std::string& name) const;
    std::vector<GameObject*> FindWithTag(const std::string& tag) const;
    std::size_t ObjectCount() const;

    // Templates: a scene object (copied with its children) or a registered asset builder.
    GameObject* Instantiate(GameObject* original, Vec2 position, float rotation, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Vec2 position, float rotation, Transform* parent = nullptr);
    void RegisterPrefab(const std::string& name, Prefab p);
    GameObject* Instantiate(const std::string& prefabName, Vec2 position, float rotation, Transform* parent = nullptr);
    bool HasPrefab(const std::string& name) const;

    // Per-class order for Start, Update, FixedUpdate and LateUpdate (lower first; default 0).
    // Also applies to components of that class that already exist.
    template <class T>
    void SetExecutionOrder(int order) { SetExecutionOrder(std::type_index(typeid(T)), order); }
    void SetExecutionOrder(std::type_index type, int order);

    // Scenes
    void RegisterScene(int buildIndex, const std::string& name, SceneBuilder builder);
    bool HasScene(int buildIndex) const;
    // Loads at the end of this frame (or at once when called outside a frame).
    void LoadScene(int buildIndex);
    // While a load is under way a further one is ignored and the one under way is returned.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, float activationDelay = 0);
    // A scene switch asked for and not yet made.
    bool sceneLoadPending() const { return pendingLoad_ != nullptr || pendingImmediate_ >= 0; }
    const SceneInfo& activeScene() const { return active_; }
    std::vector<SceneInfo> LoadedScenes() const;
    Event<SceneInfo, LoadSceneMode> sceneLoaded;

    void SendApplicationPause(bool paused);

    // Modules and frame hooks
    int AddSystem(Phase phase, int order, std::function<void()> fn);
    void RemoveSystem(int id);
    template <class M>
    M& Module() {
        auto key = std::type_index(typeid(M));
        auto it = modules_.find(key);
        if (it != modules_.end()) return *static_cast<M*>(it->second.get());
        auto up = std::make_unique<M>(*this);
        M* p = up.get();
        modules_.emplace(key, std::move(up));
        moduleOrder_.push_back(key);
        return *p;
    }
    template <class M>
    M* FindModule() {
        auto it = modules_.find(std::type_index(typeid(M)));
        return it == modules_.end() ? nullptr : static_cast<M*>(it->second.get());
    }

    // Routines
    RoutineHandle StartRoutine(Behaviour* owner, Routine r);
    void StopRoutine(const std::shared_ptr<RoutineState>& s);
    std::size_t RunningRoutines() const;

    bool inFrame() const { return inFrame_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    void Attach(GameObject* go, std::unique_ptr<Component> c, std::type_index type);
    void RegisterBehaviour(Behaviour* b);
    void Activate(GameObject* go);                 // propagate activation into the hierarchy
    void Deactivate(GameObject* go, bool notify);  // propagate deactivation
    void RefreshActive(GameObject* go, bool parentActive);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void ProcessDestroys();
    void Compact();
    // Calls fn on every started, active and enabled behaviour, in order. The walk reads the list
    // in place; a change to it during the walk (a behaviour added, an execution order set) first
    // copies the list, and the walk goes on over the list as it stood when the walk began.
    template <class F>
    void ForEachStarted(F&& fn);
    void BehavioursWillChange();
    void RunStarts();
    void RunPhase(Phase p);
    void ResumeRoutines();
    void Resume(const std::shared_ptr<RoutineState>& s);
    void ActivatePendingScene();
    bool ActivateScene(int buildIndex);
    void DestroySceneRoots(const std::function<bool(int scene)>& which);
    GameObject* CloneRecursive(GameObject* src, Transform* parent);
    // Counts the engine calls into game code in progress; a scene load asked for inside one
    // waits for the end of the frame.
    struct Busy {
        explicit Busy(World& w) : w_(w) { ++w_.busy_; }
        ~Busy() { --w_.busy_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        World& w_;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // sorted by (order, sequence)
    std::vector<Behaviour*> walkCopy_;    // behaviours_ as the walk under way began, once it changed
    bool walking_ = false;
    bool walkCopied_ = false;
    // Something died or a routine ended since the last compaction.
    bool deadPending_ = false;
    bool routinesEnded_ = false;
    std::vector<Behaviour*> pendingStart_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    struct DelayedDestroy {
        Ref<Object> obj;
        double at;
    };
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::unordered_map<std::type_index, int> executionOrder_;
    std::uint64_t nextSeq_ = 0;
    bool inFrame_ = false;
    int busy_ = 0;

    struct SceneDef {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneDef> scenes_;
    SceneInfo active_{1, -1, "Untitled"};
    int nextSceneHandle_ = 2;
    std::shared_ptr<AsyncOperation> pendingLoad_;
    int pendingImmediate_ = -1;
    bool building_ = false;
    bool rebuilding_ = false;  // returning to the previous scene after a failed build

    std::map<std::string, Prefab> prefabs_;

    struct System {
        int id;
        Phase phase;
        int order;
        std::function<void()> fn;
    };
    std::vector<System> systems_;
    int nextSystem_ = 1;
    std::unordered_map<std::type_index, std::unique_ptr<WorldModule>> modules_;
    std::vector<std::type_index> moduleOrder_;
    double fixedAccumulator_ = 0;
    World* previous_ = nullptr;
};

constexpr int kPersistentScene = -1;

// Shortcuts over the current world.
inline GameObject* Instantiate(const Prefab& p, Vec2 pos = {}, float rot = 0, Transform* parent = nullptr) {
    return World::Current().Instantiate(p, pos, rot, parent);
}
inline GameObject* Instantiate(GameObject* original, Vec2 pos, float rot = 0, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, pos, rot, parent);
}
inline void Destroy(Object* o, float delay = 0) {
    if (o && World::Exists()) World::Current().Destroy(o, delay);
}
inline void DestroyImmediate(Object* o) {
    if (o && World::Exists()) World::Current().DestroyImmediate(o);
}
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Exists() ? World::Current().FindObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace ae
