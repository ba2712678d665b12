#include "heroes/hero_classes.h"

#include "battle/fighter/class_registry.h"
#include "heroes/hero14_1_core_v3.h"
#include "heroes/skill3_v3_hero14.h"

void RegisterHeroClasses() {
    ClassRegistry::Body<Hero14_1_CoreV3>("Hero14_1_CoreV3");
    ClassRegistry::Skill<Skill3V3_Hero14>("Skill3V3_Hero14");
}
