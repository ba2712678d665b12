/*
 * Sets the wave to launch by growing and to report as skill 3.
 */
#include "heroes/shots/hero46/skill3_v3_hero46.h"

Skill3V3_Hero46::Skill3V3_Hero46() {
    report = Report::Skill3;
    launchKind = LaunchKind::Grow;
    destroyWhenAlone = true;
}
