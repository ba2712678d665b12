/*
 * Sets the orb to launch by Home3D, stop on its hit and deal that hit itself.
 */
#include "heroes/shots/hero42/skill3_v3_hero42.h"

Skill3V3_Hero42::Skill3V3_Hero42() {
    report = Report::Skill3;
    launchKind = LaunchKind::Home3D;
    stopLifetime = true;
    stopMoving = true;
    ownHit = true;
    destroyWhenAlone = true;
}
