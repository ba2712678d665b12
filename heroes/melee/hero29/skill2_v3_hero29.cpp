/*
 * Sets up the shared skill object by constructor flags alone, overriding nothing.
 */
#include "heroes/melee/hero29/skill2_v3_hero29.h"

Skill2V3_Hero29::Skill2V3_Hero29() {
    report = Report::Skill2;
    launchKind = LaunchKind::Stay;
    stopLifetime = true;
    ownHit = true;
    destroyWhenAlone = true;
}
