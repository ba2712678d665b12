/*
 * Sets base fields only: a staying launch, reported as skill 3, that writes its own hit.
 */
#include "heroes/shots/hero16/skill3_v3_hero16.h"

Skill3V3_Hero16::Skill3V3_Hero16() {
    report = Report::Skill3;
    launchKind = LaunchKind::StayParticles;
    ownHit = true;
}
