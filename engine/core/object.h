#pragma once
// Base of everything the world owns, and the handle that reads as absent once it is destroyed.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace ae {

struct Life {
    bool alive = true;
};

class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with its own life and id
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();
    bool IsAlive() const { return life_->alive; }
    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<Life>& life() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<Life> life_;
    std::uint64_t id_;
    friend class World;
    friend class GameObject;
};

// A non-owning handle: reads as absent (nullptr) once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.get()), life_(o.get() ? o.get()->life() : nullptr) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace ae
