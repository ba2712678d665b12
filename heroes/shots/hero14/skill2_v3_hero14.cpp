/*
 * Sets base fields only: a staying launch, reported as skill 2, that writes its own hit.
 */
#include "heroes/shots/hero14/skill2_v3_hero14.h"

Skill2V3_Hero14::Skill2V3_Hero14() {
    report = Report::Skill2;
    launchKind = LaunchKind::StayParticles;
    ownHit = true;
}
