/*
 * Sets up a HeroSkillObject for skill 3: Home3D launch, both stop flags set.
 */
#include "heroes/shots/hero00/skill3_v3_hero00.h"

Skill3V3_Hero00::Skill3V3_Hero00() {
    report = Report::Skill3;
    launchKind = LaunchKind::Home3D;
    stopLifetime = true;
    stopMoving = true;
    destroyWhenAlone = true;
}
