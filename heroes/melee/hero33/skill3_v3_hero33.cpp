/*
 * Sets up a HeroSkillObject for skill 3: StayParticles launch, ownHit set.
 */
#include "heroes/melee/hero33/skill3_v3_hero33.h"

Skill3V3_Hero33::Skill3V3_Hero33() {
    report = Report::Skill3;
    launchKind = LaunchKind::StayParticles;
    ownHit = true;
}
