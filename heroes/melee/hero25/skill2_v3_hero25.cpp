/*
 * Sets up the shared skill object by constructor flags alone, overriding nothing.
 */
#include "heroes/melee/hero25/skill2_v3_hero25.h"

Skill2V3_Hero25::Skill2V3_Hero25() {
    report = Report::Skill2;
    launchKind = LaunchKind::Fly;
    stopLifetime = true;
    stopMoving = true;
    destroyWhenAlone = true;
}
