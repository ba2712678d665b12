/*
 * Sets base fields only: the blast launches in place and reports as skill 2.
 */
#include "heroes/shots/hero06/skill2_v3_hero06.h"

Skill2V3_Hero06::Skill2V3_Hero06() {
    report = Report::Skill2;
    launchKind = LaunchKind::StayParticles;
}
