/*
 * Sets the burst to launch by StayParticles, report as skill 3 and deal its own hit.
 */
#include "heroes/shots/hero32/skill3_v3_hero32.h"

Skill3V3_Hero32::Skill3V3_Hero32() {
    report = Report::Skill3;
    launchKind = LaunchKind::StayParticles;
    ownHit = true;
}
