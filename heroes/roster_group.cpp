// The roster's shared classes: the beam body, the skill objects and the animation controllers.
#include "battle/fighter/class_registry.h"
#include "heroes/hero14_1_core_v3.h"
#include "heroes/hero_group.h"
#include "heroes/skill3_v3_hero14.h"

namespace {

const HeroGroup group("roster", [] {
    ClassRegistry::Body<Hero14_1_CoreV3>("Hero14_1_CoreV3");
    ClassRegistry::Skill<Skill3V3_Hero14>("Skill3V3_Hero14");
});

}  // namespace
