// The beam form: its body.
#include "battle/fighter/class_registry.h"
#include "heroes/beam/hero14_1_core_v3.h"
#include "heroes/frame/hero_group.h"

namespace {

const HeroGroup group("beam", [] {
    ClassRegistry::Body<Hero14_1_CoreV3>("Hero14_1_CoreV3");
});

}  // namespace
