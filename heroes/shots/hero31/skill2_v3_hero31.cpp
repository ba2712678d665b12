/*
 * Sets the burst to report as skill 2 and to stay where it is put.
 */
#include "heroes/shots/hero31/skill2_v3_hero31.h"

Skill2V3_Hero31::Skill2V3_Hero31() {
    report = Report::Skill2;
    launchKind = LaunchKind::Stay;
}
