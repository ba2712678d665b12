/*
 * Sets base fields only; with the lifetime stopped, hero 14's contact series completes the object.
 */
#include "heroes/shots/hero14/skill3_v3_hero14.h"

Skill3V3_Hero14::Skill3V3_Hero14() {
    report = Report::Skill3;
    launchKind = LaunchKind::Home2D;
    stopLifetime = true;
    stopMoving = true;
    destroyWhenAlone = true;
}
