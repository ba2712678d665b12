/*
 * Gives skill 2 a default that only logs, so subclasses need not override it.
 */
#include "heroes/test_hero/test_hero.h"

#include "engine/core/log.h"

void TestHero::LaunchSkill2() { ae::Log::Info("Launch Skill 2"); }
