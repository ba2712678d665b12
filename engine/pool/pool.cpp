/*
 * Hands out instances of templates and takes them back for reuse. The Spawn overloads reduce each
 * kind of template to a key and meet in SpawnFrom, which revives an idle instance with that key or
 * instantiates a new one and marks it with a PoolItem. Despawn disables the instance and parks it
 * under the pool, where a later spawn finds it. The PoolItem's spawned flag tells idle from out,
 * and its generation tells one use of an instance from the next. Pools are looked up by name in
 * PoolManager, which a pool enters in Awake and leaves in OnDestroy.
 */
#include "engine/pool/pool.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ae {
namespace {
// Keys of the three template kinds never meet: scene objects by id, the others tagged.
constexpr std::uint64_t kNameTag = 1ull << 62;
// The tags sit in the top two bits, so the lower 62 stay free for a counter or an address.
constexpr std::uint64_t kPrefabTag = 2ull << 62;
}  // namespace

// ---- SpawnPool

void SpawnPool::Awake() {
    // Removal uses this saved name, so changing poolName after waking does not strand the registry
    // entry.
    registeredName_ = poolName.empty() ? gameObject()->name : poolName;
    poolName = registeredName_;
    World::Current().Module<PoolManager>().Add(registeredName_, this);
}

void SpawnPool::OnDestroy() {
    // FindModule may give null, so a pool destroyed without a registry present simply skips the
    // removal.
    if (auto* m = World::Current().FindModule<PoolManager>()) m->Remove(registeredName_, this);
}

// Names are numbered in order of first use: the first gets tag | 0, the second tag | 1. Entries
// are never erased, so the map's size is a fresh number each time.
std::uint64_t SpawnPool::NameKey(const std::string& name) {
    auto it = nameKeys_.find(name);
    if (it != nameKeys_.end()) return it->second;
    std::uint64_t k = kNameTag | nameKeys_.size();
    nameKeys_.emplace(name, k);
    return k;
}

void SpawnPool::Prune() {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Entry& e) { return !e.obj; }), items_.end());
}

GameObject* SpawnPool::Spawn(GameObject* original, Vec2 position, float rotation) {
    if (!original || !original->IsAlive()) {
        Log::Error(Str("Pool ", registeredName_, ": the template no longer exists"));
        return nullptr;
    }
    return SpawnFrom({original->instanceId(), original, nullptr, {}}, true, position, rotation, nullptr);
}

GameObject* SpawnPool::Spawn(GameObject* original) {
    if (!original || !original->IsAlive()) {
        Log::Error(Str("Pool ", registeredName_, ": the template no longer exists"));
        return nullptr;
    }
    // Reads the template's world pose, so this counts as a placed spawn under the pool itself.
    return Spawn(original, original->transform()->position(), original->transform()->rotation());
}

GameObject* SpawnPool::Spawn(GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error(Str("Pool ", registeredName_, ": the template no longer exists"));
        return nullptr;
    }
    return SpawnFrom({original->instanceId(), original, nullptr, {}}, false, {}, 0, parent);
}

GameObject* SpawnPool::Spawn(const std::string& prefabName, Vec2 position, float rotation) {
    return SpawnFrom({NameKey(prefabName), nullptr, nullptr, prefabName}, true, position, rotation, nullptr);
}

GameObject* SpawnPool::Spawn(const std::string& prefabName, Transform* parent) {
    return SpawnFrom({NameKey(prefabName), nullptr, nullptr, prefabName}, false, {}, 0, parent);
}

GameObject* SpawnPool::Spawn(const Prefab& prefab, Vec2 position, float rotation) {
    // The address's top two bits are cleared to make room for the tag. Both prefab overloads must
    // build the key alike, or they would not share idle instances.
    auto key = kPrefabTag | (reinterpret_cast<std::uintptr_t>(&prefab) & ~(3ull << 62));
    return SpawnFrom({key, nullptr, &prefab, {}}, true, position, rotation, nullptr);
}

GameObject* SpawnPool::Spawn(const Prefab& prefab, Transform* parent) {
    auto key = kPrefabTag | (reinterpret_cast<std::uintptr_t>(&prefab) & ~(3ull << 62));
    return SpawnFrom({key, nullptr, &prefab, {}}, false, {}, 0, parent);
}

// With placed set, position and rotation are world values; otherwise they are ignored and the
// template's local placement is applied under parent. A null parent means the pool's own
// transform.
GameObject* SpawnPool::SpawnFrom(const Source& s, bool placed, Vec2 position, float rotation, Transform* parent) {
    if (!IsAlive() || !gameObject() || gameObject()->destroying()) {
        Log::Error(Str("Pool ", registeredName_, " is being destroyed; nothing spawned"));
        return nullptr;
    }
    if (parent && (!parent->gameObject()->IsAlive() || parent->gameObject()->destroying())) {
        Log::Error(Str("Pool ", registeredName_, ": the parent to spawn under no longer exists"));
        return nullptr;
    }
    Transform* target = parent ? parent : transform();
    // Dead entries go first, so that they neither get matched below nor count towards the cap.
    Prune();
    for (auto& e : items_) {
        GameObject* go = e.obj.get();
        if (e.key != s.key || go->destroying()) continue;
        auto* item = go->GetComponent<PoolItem>();
        if (!item || item->spawned) continue;
        // Marked before SetActive, so a spawn made by code that runs on enabling cannot pick this
        // same instance.
        item->spawned = true;
        ++item->generation;
        Transform* t = go->transform();
        // The parent comes before the pose, because the world position and rotation have to be
        // resolved against the final parent.
        if (t->parent() != target) t->SetParent(target, false);
        if (placed) {
            t->SetPosition(position);
            t->SetRotation(rotation);
        } else {
            t->localPosition = item->templatePosition_;
            t->localRotation = item->templateRotation_;
        }
        // Scale is restored on both paths, since the previous use may have changed it.
        t->localScale = item->templateScale_;
        // Activated last, so enabling code sees the final parent and pose. Returning at once also
        // matters: that code may spawn and grow items_ under this loop.
        go->SetActive(true);
        return go;
    }

    // The cap counts idle and spawned instances of all templates together, so a pool full of idle
    // copies of one template still refuses a new copy of another.
    if (items_.size() >= static_cast<std::size_t>(kMaxInstances)) {
        if (!full_) Log::Error(Str("Pool ", registeredName_, " holds ", kMaxInstances, " instances; nothing more is spawned"));
        full_ = true;
        return nullptr;
    }
    full_ = false;

    Vec2 localPos{0, 0};
    float localRot = 0;
    if (s.original) {
        localPos = s.original->transform()->localPosition;
        localRot = s.original->transform()->localRotation;
    }
    // A local placement is turned into a world one through the target: with the target at (10, 0),
    // unrotated and unscaled, a local (2, 0) becomes (12, 0). Prefabs and names start from local
    // zero, the target's origin.
    Vec2 worldPos = placed ? position : target->TransformPoint(localPos);
    float worldRot = placed ? rotation : target->rotation() + localRot;
    World& w = World::Current();
    GameObject* go = nullptr;
    if (s.original)
        go = w.Instantiate(s.original, worldPos, worldRot, target);
    else if (s.prefab)
        go = w.Instantiate(*s.prefab, worldPos, worldRot, target);
    else
        go = w.Instantiate(s.name, worldPos, worldRot, target);
    if (!go) return nullptr;
    auto* item = go->GetComponent<PoolItem>();
    // A copy of an already pooled object brings its own blank PoolItem, which is filled in here
    // instead of adding a second.
    if (!item) item = go->AddComponent<PoolItem>();
    item->pool_ = this;
    item->templateKey_ = s.key;
    // A placed instance's own local pose reflects the caller's position, so the template's is
    // stored instead for later child spawns.
    item->templatePosition_ = placed ? localPos : go->transform()->localPosition;
    item->templateRotation_ = placed ? localRot : go->transform()->localRotation;
    item->templateScale_ = go->transform()->localScale;
    item->spawned = true;
    item->generation = 1;
    items_.push_back({Ref<GameObject>(go), s.key});
    if (!go->activeSelf()) go->SetActive(true);  // an inactive scene template
    return go;
}

bool SpawnPool::Despawn(GameObject* go) {
    if (!go || !go->IsAlive() || go->destroying()) return false;
    auto* item = go->GetComponent<PoolItem>();
    if (!item || item->pool_.get() != this) {
        Log::Warn(Str("Pool ", registeredName_, ": ", go->name, " did not come from it"));
        return false;
    }
    if (!item->spawned) return false;
    // Cleared before disabling, so a second Despawn from code run by SetActive returns false
    // instead of repeating the work.
    item->spawned = false;
    go->SetActive(false);
    // Disabling can run code that destroys the instance or the pool, so both are checked again
    // before reparenting.
    if (go->IsAlive() && !go->destroying() && !gameObject()->destroying() && go->transform()->parent() != transform())
        go->transform()->SetParent(transform(), false);
    return true;
}

bool SpawnPool::Despawn(GameObject* go, std::uint32_t generation) {
    if (!go || !go->IsAlive()) return false;
    auto* item = go->GetComponent<PoolItem>();
    // An instance spawned as generation 3, returned and respawned is now 4, so a late Despawn(go,
    // 3) leaves the new user's object alone. Foreign objects fall through to the plain Despawn for
    // its warning.
    if (item && item->pool_.get() == this && item->generation != generation) return false;
    return Despawn(go);
}

void SpawnPool::DespawnAll() {
    // Collected first, because despawning runs callbacks that may spawn and so reallocate items_.
    // The Refs also let an object destroyed by an earlier callback be skipped.
    std::vector<Ref<GameObject>> out;
    for (auto& e : items_)
        if (GameObject* go = e.obj.get())
            if (auto* item = go->GetComponent<PoolItem>(); item && item->spawned) out.push_back(e.obj);
    for (auto& r : out)
        if (GameObject* go = r.get()) Despawn(go);
}

bool SpawnPool::IsSpawned(const GameObject* go) const {
    if (!go || !go->IsAlive()) return false;
    auto* item = go->GetComponent<PoolItem>();
    return item && item->pool_.get() == this && item->spawned;
}

int SpawnPool::spawnedCount() const {
    int n = 0;
    for (auto& e : items_)
        if (GameObject* go = e.obj.get()) n += IsSpawned(go);
    return n;
}

// Counts the live entries IsSpawned rejects, so this and spawnedCount add up to the live
// instances.
int SpawnPool::idleCount() const {
    int n = 0;
    for (auto& e : items_)
        if (GameObject* go = e.obj.get()) n += !IsSpawned(go);
    return n;
}

// ---- Pools

SpawnPool* Pools::Get(const std::string& name) {
    SpawnPool* p = World::Current().Module<PoolManager>().Find(name);
    if (!p) Log::Warn(Str("No pool named '", name, "'"));
    return p;
}

bool Pools::Exists(const std::string& name) {
    // Asks without logging, unlike Get, and a world with no pool manager answers false.
    auto* m = World::Current().FindModule<PoolManager>();
    return m && m->Find(name);
}

SpawnPool* Pools::Create(const std::string& name) {
    auto* go = GameObject::Create(name);
    return go->AddComponentInit<SpawnPool>([&](SpawnPool& p) { p.poolName = name; });
}

bool Pools::Despawn(GameObject* go) {
    if (!go || !go->IsAlive()) return false;
    auto* item = go->GetComponent<PoolItem>();
    if (!item) {
        Log::Warn(Str(go->name, " did not come from a pool"));
        return false;
    }
    if (!item->pool()) {
        // A copy of a pooled instance has a PoolItem with no pool and spawned false, so it is
        // refused silently; only a spawned orphan is reported.
        if (item->spawned) Log::Warn(Str(go->name, ": its pool no longer exists"));
        return false;
    }
    return item->pool()->Despawn(go);
}

bool Pools::Despawn(GameObject* go, std::uint32_t generation) {
    if (!go || !go->IsAlive()) return false;
    auto* item = go->GetComponent<PoolItem>();
    // Without a pool there is no generation to compare; the plain overload gives the matching
    // warning and false.
    if (!item || !item->pool()) return Despawn(go);
    return item->pool()->Despawn(go, generation);
}

std::uint32_t Pools::Generation(const GameObject* go) {
    if (!go || !go->IsAlive()) return 0;
    auto* item = go->GetComponent<PoolItem>();
    return item ? item->generation : 0;
}

// ---- PoolManager

void PoolManager::Add(const std::string& name, SpawnPool* pool) {
    auto& slot = pools_[name];
    // Adding the same pool again, or filling a slot whose pool has died, raises no warning.
    if (slot && slot.get() != pool) Log::Warn(Str("A second pool named '", name, "' replaces the first"));
    slot = Ref<SpawnPool>(pool);
}

void PoolManager::Remove(const std::string& name, SpawnPool* pool) {
    auto it = pools_.find(name);
    // A pool replaced by a namesake must not remove its successor's entry when it is destroyed.
    if (it != pools_.end() && (!it->second || it->second.get() == pool)) pools_.erase(it);
}

SpawnPool* PoolManager::Find(const std::string& name) const {
    auto it = pools_.find(name);
    if (it == pools_.end()) return nullptr;
    SpawnPool* p = it->second.get();
    // A pool under destruction is hidden even while its entry remains, so no caller gets one that
    // would refuse to spawn.
    return p && !p->gameObject()->destroying() ? p : nullptr;
}

}  // namespace ae
