#pragma once
// The extra effects, effect templates and anchors a hero asset gives a fighter beyond the fixed
// fields, by the names the hero classes read them with ("effSkill3_Hidden", "effHitSkill3_Final",
// "skill3FinalTrans1", ...). The body and the animation controller each hold the set; a hero class
// binds its named fields from it when it wakes. A name the asset does not give reads as unset.
#include <map>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace ae {
class ParticleSystem;
}

struct HeroExtras {
    // Templates the skill pool makes hit effects from.
    std::map<std::string, std::shared_ptr<const ae::Prefab>> templates;
    // Effects on the fighter itself, moved and played where they are, never pooled; among them
    // the live copies of the hit effects (under "effHitSkill2" / "effHitSkill3").
    std::map<std::string, ae::Ref<ae::ParticleSystem>> effects;
    // Points that move with the fighter.
    std::map<std::string, ae::Ref<ae::GameObject>> anchors;

    std::shared_ptr<const ae::Prefab> Template(const std::string& name) const;
    ae::ParticleSystem* Effect(const std::string& name) const;
    ae::GameObject* Anchor(const std::string& name) const;
};
