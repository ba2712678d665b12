/*
 * Sets the shot to launch along a preset director, stop on its hit and deal that hit itself.
 */
#include "heroes/shots/hero31/skill3_v3_hero31.h"

Skill3V3_Hero31::Skill3V3_Hero31() {
    report = Report::Skill3;
    launchKind = LaunchKind::Preset;
    stopLifetime = true;
    stopMoving = true;
    ownHit = true;
    hitLogLine = "send dame to enemy";
    destroyWhenAlone = true;
}
