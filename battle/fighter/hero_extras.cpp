/*
 * Finds a hero's extras by name in the three maps; a name that is absent gives nullptr and adds no
 * entry, so callers test the result before use.
 */
#include "battle/fighter/hero_extras.h"

#include "engine/fx/particles.h"

std::shared_ptr<const ae::Prefab> HeroExtras::Template(const std::string& name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : it->second;
}

ae::ParticleSystem* HeroExtras::Effect(const std::string& name) const {
    auto it = effects.find(name);
    return it == effects.end() ? nullptr : it->second.get();
}

ae::GameObject* HeroExtras::Anchor(const std::string& name) const {
    auto it = anchors.find(name);
    return it == anchors.end() ? nullptr : it->second.get();
}
