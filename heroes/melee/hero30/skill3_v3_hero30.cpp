/*
 * Sets up a HeroSkillObject that reports as skill 3, launches as StayParticles and logs each
 * contact it is shown.
 */
#include "heroes/melee/hero30/skill3_v3_hero30.h"

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"

Skill3V3_Hero30::Skill3V3_Hero30() {
    report = Report::Skill3;
    launchKind = LaunchKind::StayParticles;
}

// Only writes the other object's name and tag to the log; the contact itself is not changed here.
void Skill3V3_Hero30::SeeContact(ae::Collider2D* other) {
    ae::Log::Info(ae::Str("contact: ", other->gameObject()->name, " (", other->gameObject()->tag, ")"));
}
