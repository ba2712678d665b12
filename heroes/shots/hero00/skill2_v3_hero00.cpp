/*
 * Sets up a HeroSkillObject for skill 2: Fly launch, both stop flags set.
 */
#include "heroes/shots/hero00/skill2_v3_hero00.h"

Skill2V3_Hero00::Skill2V3_Hero00() {
    report = Report::Skill2;
    launchKind = LaunchKind::Fly;
    stopLifetime = true;
    stopMoving = true;
    destroyWhenAlone = true;
}
