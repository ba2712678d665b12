// The rush, teleport and cinematic heroes' bodies.
#include "battle/fighter/class_registry.h"
#include "heroes/hero25_core_v3.h"
#include "heroes/hero26_core_v3.h"
#include "heroes/hero27_core_v3.h"
#include "heroes/hero28_core_v3.h"
#include "heroes/hero29_core_v3.h"
#include "heroes/hero30_core_v3.h"
#include "heroes/hero33_core_v3.h"
#include "heroes/hero37_core_v3.h"
#include "heroes/hero_group.h"

namespace {

// Registers only the eight bodies under their asset names. The animation controllers for these
// heroes, and the skill objects for those that have them, are listed by the "roster" group in
// heroes/roster_group.cpp, so a new hero of this kind may need entries in both places.
const HeroGroup group("melee", [] {
    ClassRegistry::Body<Hero25_CoreV3>("Hero25_CoreV3");
    ClassRegistry::Body<Hero26_CoreV3>("Hero26_CoreV3");
    ClassRegistry::Body<Hero27_CoreV3>("Hero27_CoreV3");
    ClassRegistry::Body<Hero28_CoreV3>("Hero28_CoreV3");
    ClassRegistry::Body<Hero29_CoreV3>("Hero29_CoreV3");
    ClassRegistry::Body<Hero30_CoreV3>("Hero30_CoreV3");
    ClassRegistry::Body<Hero33_CoreV3>("Hero33_CoreV3");
    ClassRegistry::Body<Hero37_CoreV3>("Hero37_CoreV3");
});

}  // namespace
