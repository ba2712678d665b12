#pragma once
// Body, animation-controller and skill-object classes by the names written in hero assets.
// The base classes are always known; hero classes add themselves with Register* before a hero
// asset that names them is instantiated.
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/game_object.h"

class AnimControllerV3;
class CoreControllerV3;
class SkillV3;

class ClassRegistry {
public:
    // A factory adds the component to the object; init sets its fields before its Awake runs.
    template <class Base>
    using Factory = std::function<Base*(ae::GameObject&, const std::function<void(Base&)>& init)>;

    static void RegisterBody(const std::string& name, Factory<CoreControllerV3> f);
    static void RegisterAnim(const std::string& name, Factory<AnimControllerV3> f);
    static void RegisterSkill(const std::string& name, Factory<SkillV3> f);

    template <class T>
    static void Body(const std::string& name) {
        RegisterBody(name, Make<CoreControllerV3, T>());
        SetType(name, typeid(T));
    }
    template <class T>
    static void Anim(const std::string& name) {
        RegisterAnim(name, Make<AnimControllerV3, T>());
        SetType(name, typeid(T));
    }
    template <class T>
    static void Skill(const std::string& name) {
        RegisterSkill(name, Make<SkillV3, T>());
        SetType(name, typeid(T));
    }
    // The class registered under a name by Body, Anim or Skill (or a base class), for checks that
    // an object is of the class its asset names; nullptr when the name is unknown.
    static const std::type_info* TypeOf(const std::string& name);

    static bool HasBody(const std::string& name);
    static bool HasAnim(const std::string& name);
    static bool HasSkill(const std::string& name);

    // The component of the named class on go; nullptr when the name is unknown.
    static CoreControllerV3* AddBody(const std::string& name, ae::GameObject& go,
                                     const std::function<void(CoreControllerV3&)>& init);
    static AnimControllerV3* AddAnim(const std::string& name, ae::GameObject& go,
                                     const std::function<void(AnimControllerV3&)>& init);
    static SkillV3* AddSkill(const std::string& name, ae::GameObject& go, const std::function<void(SkillV3&)>& init);

    static void SetType(const std::string& name, const std::type_info& type);

    // The factory of class T seen as Base.
    template <class Base, class T>
    static Factory<Base> Make() {
        return [](ae::GameObject& go, const std::function<void(Base&)>& init) -> Base* {
            return go.AddComponentInit<T>([&](T& c) {
                if (init) init(c);
            });
        };
    }
};
