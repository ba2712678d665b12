/*
 * Sets up a staying burst reported as skill 3 and logs the tagged objects it touches.
 */
#include "heroes/shots/hero22/skill3_v3_hero22.h"

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"

Skill3V3_Hero22::Skill3V3_Hero22() {
    report = Report::Skill3;
    launchKind = LaunchKind::StayParticles;
}

void Skill3V3_Hero22::SeeContact(ae::Collider2D* other) {
    // other must not be null. An empty tag counts as untagged, and neither is logged.
    const std::string& tag = other->gameObject()->tag;
    if (!tag.empty() && tag != "Untagged") ae::Log::Info("other: " + other->gameObject()->name);
}
