#pragma once
// Scene objects, their transforms and components.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ae {

class GameObject;
class Component;
class Collider2D;
struct Collision2D;

class Transform {
public:
    explicit Transform(GameObject* go) : go_(go) {}
    GameObject* gameObject() const { return go_; }

    Vec2 localPosition{0, 0};
    float localRotation = 0;  // degrees about z
    Vec2 localScale{1, 1};

    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    // World direction of the local x and y axes (unit length).
    Vec2 right() const;
    Vec2 up() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    void Translate(Vec2 worldDelta) { SetPosition(position() + worldDelta); }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child found by name, or a descendant by a path of names "a/b/c".
    Transform* Find(const std::string& path) const;
    Transform* root();
    bool IsChildOf(const Transform* t) const;

private:
    GameObject* go_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    friend class GameObject;
    friend class World;
};

class GameObject : public Object {
public:
    // A new, active object in the active scene (or under parent, in the parent's scene).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // The first active object with this name in the loaded scenes.
    static GameObject* Find(const std::string& name);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    int scene() const { return scene_; }
    bool destroying() const { return destroying_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto up = std::make_unique<T>(std::forward<A>(args)...);
        T* p = up.get();
        Attach(std::move(up), typeid(T));
        return p;
    }
    // Adds a component whose fields are set by init before its Awake runs.
    template <class T, class F>
    T* AddComponentInit(F&& init) {
        auto up = std::make_unique<T>();
        T* p = up.get();
        init(*p);
        Attach(std::move(up), typeid(T));
        return p;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* p = GetComponent<T>()) return p;
        for (auto* ch : transform_.children_)
            if (auto* p = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.parent_ ? g->transform_.parent_->gameObject() : nullptr)
            if (auto* p = g->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Internal: used by the clone of a template.
    Component* AttachClone(std::unique_ptr<Component> c);

private:
    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> c, std::type_index type);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* p : GetComponents<T>()) out.push_back(p);
        for (auto* ch : transform_.children_) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    int scene_ = 0;
    friend class World;
    friend class Transform;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o) {}  // a copy starts unattached
    ~Component() override = default;
    GameObject* gameObject() const { return go_; }
    Transform* transform() const { return go_ ? go_->transform() : nullptr; }
    template <class T>
    T* GetComponent() const { return go_ ? go_->GetComponent<T>() : nullptr; }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return go_ ? go_->GetComponentInChildren<T>(includeInactive) : nullptr;
    }
    // Copies this component onto another object (templates); nullptr when it cannot be copied.
    virtual Component* CloneInto(GameObject*) const { return nullptr; }

private:
    GameObject* go_ = nullptr;
    friend class GameObject;
    friend class World;
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy() && IsAlive(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}

    // Starts a routine; its first step runs before this returns. Refused (empty handle, logged)
    // while the object is inactive.
    RoutineHandle StartCoroutine(Routine r);
    void StopCoroutine(const RoutineHandle& h) { RoutineHandle(h).Stop(); }
    void StopAllCoroutines();
    // Calls f after delay seconds of scaled time (ends with the object's routines).
    RoutineHandle Invoke(std::function<void()> f, float delay);
    void CancelInvoke();

    int executionOrder() const { return order_; }
    std::uint64_t sequence() const { return seq_; }
    bool started() const { return started_; }

private:
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    int order_ = 0;
    std::uint64_t seq_ = 0;
    std::vector<std::weak_ptr<RoutineState>> routines_;
    std::vector<std::weak_ptr<RoutineState>> invokes_;
    friend class World;
    friend class GameObject;
};

// Gives a component a copy for template clones: class Foo : public Cloneable<Foo> {...}.
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    Component* CloneInto(GameObject* go) const override {
        return go->AttachClone(std::make_unique<Derived>(static_cast<const Derived&>(*this)));
    }
};

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get()); p && c->IsAlive()) return p;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get()); p && c->IsAlive()) out.push_back(p);
    return out;
}

}  // namespace ae
