#include "heroes/hero_classes.h"

#include "heroes/hero_group.h"

void RegisterHeroClasses() { HeroGroup::RegisterAll(); }
