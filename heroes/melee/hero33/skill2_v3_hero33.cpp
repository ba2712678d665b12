/*
 * Sets up a HeroSkillObject for skill 2: Home2D launch, both stop flags set.
 */
#include "heroes/melee/hero33/skill2_v3_hero33.h"

Skill2V3_Hero33::Skill2V3_Hero33() {
    report = Report::Skill2;
    launchKind = LaunchKind::Home2D;
    stopLifetime = true;
    stopMoving = true;
    destroyWhenAlone = true;
}
