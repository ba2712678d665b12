/*
 * Sets base fields only: a flying launch, reported as skill 2, with movement and lifetime set to
 * stop.
 */
#include "heroes/shots/hero22/skill2_v3_hero22.h"

Skill2V3_Hero22::Skill2V3_Hero22() {
    report = Report::Skill2;
    launchKind = LaunchKind::Fly;
    stopLifetime = true;
    stopMoving = true;
    destroyWhenAlone = true;
}
