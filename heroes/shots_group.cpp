// The shot and flurry heroes' bodies.
#include "battle/fighter/class_registry.h"
#include "heroes/hero00_core_v3.h"
#include "heroes/hero05_core_v3.h"
#include "heroes/hero06_core_v3.h"
#include "heroes/hero10_core_v3.h"
#include "heroes/hero14_core_v3.h"
#include "heroes/hero19_core_v3.h"
#include "heroes/hero20_core_v3.h"
#include "heroes/hero22_core_v3.h"
#include "heroes/hero31_core_v3.h"
#include "heroes/hero32_core_v3.h"
#include "heroes/hero42_core_v3.h"
#include "heroes/hero62_core_v3.h"
#include "heroes/hero80_core_v3.h"
#include "heroes/hero_group.h"

namespace {

// Constructed during static initialization, without a call from elsewhere. The group holds bodies
// only: no animation controller or skill object is registered in this list. The variable is local
// to this file, but the group's name is a plain string that the compiler does not check for
// uniqueness.
const HeroGroup group("shots", [] {
    // The string is the name the class is registered under and has to be kept in step with the
    // type by hand.
    ClassRegistry::Body<Hero00_CoreV3>("Hero00_CoreV3");
    ClassRegistry::Body<Hero05_CoreV3>("Hero05_CoreV3");
    ClassRegistry::Body<Hero06_CoreV3>("Hero06_CoreV3");
    ClassRegistry::Body<Hero10_CoreV3>("Hero10_CoreV3");
    ClassRegistry::Body<Hero14_CoreV3>("Hero14_CoreV3");
    ClassRegistry::Body<Hero19_CoreV3>("Hero19_CoreV3");
    ClassRegistry::Body<Hero20_CoreV3>("Hero20_CoreV3");
    ClassRegistry::Body<Hero22_CoreV3>("Hero22_CoreV3");
    ClassRegistry::Body<Hero31_CoreV3>("Hero31_CoreV3");
    ClassRegistry::Body<Hero32_CoreV3>("Hero32_CoreV3");
    ClassRegistry::Body<Hero42_CoreV3>("Hero42_CoreV3");
    ClassRegistry::Body<Hero62_CoreV3>("Hero62_CoreV3");
    ClassRegistry::Body<Hero80_CoreV3>("Hero80_CoreV3");
});

}  // namespace
