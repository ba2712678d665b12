/*
 * Sets up a HeroSkillObject that reports as skill 2 and launches as StayParticles.
 */
#include "heroes/melee/hero30/skill2_v3_hero30.h"

Skill2V3_Hero30::Skill2V3_Hero30() {
    report = Report::Skill2;
    launchKind = LaunchKind::StayParticles;
}
