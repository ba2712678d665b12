/*
 * Sets up the shared skill object by constructor flags alone, overriding nothing.
 */
#include "heroes/melee/hero28/skill3_v3_hero28.h"

Skill3V3_Hero28::Skill3V3_Hero28() {
    report = Report::Skill3;
    launchKind = LaunchKind::Particles;
    destroyWhenAlone = true;
}
