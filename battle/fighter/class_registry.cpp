/*
 * Turns class names into components through one shared set of tables. The first access builds the
 * tables with the base classes in them; registrations then add or replace entries, and the Add
 * calls run the factory stored under a name. Factories and type records are separate entries, so
 * registering a factory alone leaves the type lookup unchanged.
 */
#include "battle/fighter/class_registry.h"

#include <map>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/skill1_v3.h"
#include "battle/fighter/skill2_type2_v3.h"
#include "battle/fighter/skill_v3.h"

namespace {

struct Tables {
    std::map<std::string, ClassRegistry::Factory<CoreControllerV3>> bodies;
    std::map<std::string, ClassRegistry::Factory<AnimControllerV3>> anims;
    std::map<std::string, ClassRegistry::Factory<SkillV3>> skills;
    // One map serves bodies, animation controllers and skills, so a name used in two of these
    // groups keeps only the type set last.
    std::map<std::string, const std::type_info*> types;
};

Tables& T() {
    // Built on the first call, not at program start, so a registration made during static
    // initialization finds the tables ready whatever the order of the source files.
    static Tables t = [] {
        Tables b;
        b.bodies["CoreControllerV3"] = ClassRegistry::Make<CoreControllerV3, CoreControllerV3>();
        b.anims["AnimControllerV3"] = ClassRegistry::Make<AnimControllerV3, AnimControllerV3>();
        b.skills["SkillV3"] = ClassRegistry::Make<SkillV3, SkillV3>();
        b.skills["Skill1V3"] = ClassRegistry::Make<SkillV3, Skill1V3>();
        b.skills["Skill2Type2V3"] = ClassRegistry::Make<SkillV3, Skill2Type2V3>();
        // The typeid objects live as long as the program, so keeping plain pointers to them is
        // enough.
        b.types = {{"CoreControllerV3", &typeid(CoreControllerV3)}, {"AnimControllerV3", &typeid(AnimControllerV3)},
                   {"SkillV3", &typeid(SkillV3)}, {"Skill1V3", &typeid(Skill1V3)},
                   {"Skill2Type2V3", &typeid(Skill2Type2V3)}};
        return b;
    }();
    return t;
}

template <class Base>
Base* Add(const std::map<std::string, ClassRegistry::Factory<Base>>& m, const std::string& name, ae::GameObject& go,
          const std::function<void(Base&)>& init) {
    // Uses find, since operator[] would insert an empty factory for an unknown name, and the Has
    // calls, which count keys, would then report it as known.
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second(go, init);
}

}  // namespace

// A second registration under the same name replaces the first, base classes included; components
// already created are not affected.
void ClassRegistry::RegisterBody(const std::string& name, Factory<CoreControllerV3> f) { T().bodies[name] = std::move(f); }
void ClassRegistry::RegisterAnim(const std::string& name, Factory<AnimControllerV3> f) { T().anims[name] = std::move(f); }
void ClassRegistry::RegisterSkill(const std::string& name, Factory<SkillV3> f) { T().skills[name] = std::move(f); }

void ClassRegistry::SetType(const std::string& name, const std::type_info& type) { T().types[name] = &type; }

const std::type_info* ClassRegistry::TypeOf(const std::string& name) {
    auto it = T().types.find(name);
    return it == T().types.end() ? nullptr : it->second;
}

bool ClassRegistry::HasBody(const std::string& name) { return T().bodies.count(name) > 0; }
bool ClassRegistry::HasAnim(const std::string& name) { return T().anims.count(name) > 0; }
bool ClassRegistry::HasSkill(const std::string& name) { return T().skills.count(name) > 0; }

CoreControllerV3* ClassRegistry::AddBody(const std::string& name, ae::GameObject& go,
                                         const std::function<void(CoreControllerV3&)>& init) {
    return Add(T().bodies, name, go, init);
}

AnimControllerV3* ClassRegistry::AddAnim(const std::string& name, ae::GameObject& go,
                                         const std::function<void(AnimControllerV3&)>& init) {
    return Add(T().anims, name, go, init);
}

SkillV3* ClassRegistry::AddSkill(const std::string& name, ae::GameObject& go,
                                 const std::function<void(SkillV3&)>& init) {
    return Add(T().skills, name, go, init);
}
