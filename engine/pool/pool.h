#pragma once
// Named object pools. A pool is a scene object carrying a SpawnPool; its idle instances are its
// children, so they live and die with it (kept across scene loads only when the pool is).
//
//   auto* pool = Pools::Get("PlayerSkillPool");
//   GameObject* shot = pool->Spawn(shotTemplate, anchor, angle);   // reuses an idle copy
//   std::uint32_t gen = shot->GetComponent<PoolItem>()->generation;
//   ...
//   pool->Despawn(shot, gen);   // does nothing when the object was reused in the meantime
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace ae {

class SpawnPool;

// Put on every pooled instance by its pool.
class PoolItem : public Cloneable<PoolItem> {
public:
    PoolItem() = default;
    // A copy of a pooled instance is not itself pooled.
    PoolItem(const PoolItem& o) : Cloneable<PoolItem>(o) {}

    // Bumped by every spawn of this instance.
    std::uint32_t generation = 0;
    // Out of the pool (between a spawn and its despawn).
    bool spawned = false;
    SpawnPool* pool() const { return pool_.get(); }

private:
    Ref<SpawnPool> pool_;
    std::uint64_t templateKey_ = 0;
    Vec2 templatePosition_{0, 0};  // local placement a child spawn starts from
    float templateRotation_ = 0;
    Vec2 templateScale_{1, 1};
    friend class SpawnPool;
};

class SpawnPool : public Behaviour {
public:
    // Instances one pool makes at most; a spawn that needs a new one past this gives nullptr.
    static constexpr int kMaxInstances = 1000;

    // Registered under this name when it wakes; empty takes the object's name.
    std::string poolName;

    // A template: a scene object copied with its children, a registered template by name
    // (World::RegisterPrefab), or a template builder matched by its address (keep it alive).
    // At a world placement:
    GameObject* Spawn(GameObject* original, Vec2 position, float rotation);
    GameObject* Spawn(const std::string& prefabName, Vec2 position, float rotation);
    GameObject* Spawn(const Prefab& prefab, Vec2 position, float rotation);
    // Where a scene template stands:
    GameObject* Spawn(GameObject* original);
    // As a child of parent, with the template's local placement, so that it moves with parent:
    GameObject* Spawn(GameObject* original, Transform* parent);
    GameObject* Spawn(const std::string& prefabName, Transform* parent);
    GameObject* Spawn(const Prefab& prefab, Transform* parent);

    // Returns an instance: disables it (ending its routines) and takes it back under the pool.
    // false when it is already back, or is not this pool's (logged).
    bool Despawn(GameObject* instance);
    // The same, only when the instance is still in the given spawn (generation).
    bool Despawn(GameObject* instance, std::uint32_t generation);
    void DespawnAll();

    bool IsSpawned(const GameObject* instance) const;
    int spawnedCount() const;
    int idleCount() const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        Ref<GameObject> obj;
        std::uint64_t key;
    };
    struct Source {
        std::uint64_t key;
        GameObject* original;
        const Prefab* prefab;
        std::string name;
    };
    GameObject* SpawnFrom(const Source& s, bool placed, Vec2 position, float rotation, Transform* parent);
    std::uint64_t NameKey(const std::string& name);
    void Prune();

    std::vector<Entry> items_;
    std::map<std::string, std::uint64_t> nameKeys_;
    std::string registeredName_;
    bool full_ = false;  // the cap was met: logged once, until the pool makes an instance again
};

// The pools of the current world, by name.
class Pools {
public:
    // The pool of that name, or nullptr (logged) when there is none.
    static SpawnPool* Get(const std::string& name);
    static bool Exists(const std::string& name);
    // Makes a scene object carrying a pool of that name in the active scene.
    static SpawnPool* Create(const std::string& name);
    // Returns an instance to whichever pool made it; false when it is not out of a pool.
    static bool Despawn(GameObject* instance);
    static bool Despawn(GameObject* instance, std::uint32_t generation);
    // The instance's current generation (0 for an object not from a pool).
    static std::uint32_t Generation(const GameObject* instance);
};

class PoolManager : public WorldModule {
public:
    explicit PoolManager(World&) {}
    void Add(const std::string& name, SpawnPool* pool);
    void Remove(const std::string& name, SpawnPool* pool);
    SpawnPool* Find(const std::string& name) const;

private:
    std::map<std::string, Ref<SpawnPool>> pools_;
};

}  // namespace ae
