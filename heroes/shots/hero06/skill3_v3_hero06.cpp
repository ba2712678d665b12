/*
 * Sets base fields only: the blast launches in place and reports as skill 3.
 */
#include "heroes/shots/hero06/skill3_v3_hero06.h"

Skill3V3_Hero06::Skill3V3_Hero06() {
    report = Report::Skill3;
    launchKind = LaunchKind::StayParticles;
}
