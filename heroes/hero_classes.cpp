/*
 * Passes start-up registration on to the hero groups in one call.
 */
#include "heroes/hero_classes.h"

#include "heroes/frame/hero_group.h"

void RegisterHeroClasses() { HeroGroup::RegisterAll(); }
