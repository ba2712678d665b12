#pragma once
// Base of the objects that live for the whole run. T derives from SingletonUltimate<T>.
//
//   class Db : public SingletonUltimate<Db> { ... };
//   Db::Instance()->AddCoins(100);
//
// Instance() returns the registered object, else one found among the loaded scene objects,
// else a new scene object named after T carrying a new T. A second copy removes itself.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

template <class T>
class SingletonUltimate : public ae::Behaviour {
public:
    static T* Instance() {
        ae::Ref<T>& slot = Slot();
        if (slot) return slot.get();
        slot = ae::FindObjectOfType<T>();
        if (!slot) {
            ae::GameObject* go = ae::GameObject::Create(TypeName());
            // Its creation callback registers it and keeps it across scene loads.
            slot = go->AddComponent<T>();
        }
        return slot.get();
    }

    // The name Instance() gives a new object: the class name of T, e.g. "Db".
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> dm(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                  std::free);
        std::string full = status == 0 && dm ? std::string(dm.get()) : std::string(typeid(T).name());
        // Drop the namespaces: the last "::" outside template brackets.
        int depth = 0;
        std::size_t start = 0;
        for (std::size_t i = 0; i + 1 < full.size(); ++i) {
            if (full[i] == '<') ++depth;
            if (full[i] == '>') --depth;
            if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
        }
        return full.substr(start);
    }

protected:
    SingletonUltimate() = default;

    // The creation callback: the first object registers itself; a later copy removes its object.
    void Awake() override {
        ae::Ref<T>& slot = Slot();
        T* self = static_cast<T*>(this);
        if (!slot || slot.get() == self) {
            slot = self;
            ae::DontDestroyOnLoad(gameObject());
            return;
        }
        // Inactive at once so the copy never starts; the object goes at the end of the frame.
        ae::GameObject* go = gameObject();
        go->SetActive(false);
        ae::Destroy(go);
    }

private:
    static ae::Ref<T>& Slot() {
        static ae::Ref<T> instance;
        return instance;
    }
};
