/*
 * Holds the opponent's tuning as a table built on the first call and shared by reference
 * afterwards. Row turns one line of positional numbers into a named record, which keeps the table
 * compact.
 */
#include "data/ai_hero_level_data.h"

namespace {

// The arguments after level are plain floats, so two swapped values still compile; keep the order
// of the assignments below and of the table in step.
EntityAIHeroLevel Row(int level, float d0, float d1, float idle, float transform, float warnResp, float dangerResp,
                      float warnCool, float dangerCool, float def1, float def2, float def3, float warnAtk,
                      float dangerAtk, float dangerDef, float hitAtk, float hitDef) {
    EntityAIHeroLevel r;
    r.level = level;
    r.distance0 = d0;
    r.distance1 = d1;
    r.idleTime = idle;
    r.transformChange = transform;
    r.warningResponseTime = warnResp;
    r.dangerousResponseTime = dangerResp;
    r.warningCooldown = warnCool;
    r.dangerousCooldown = dangerCool;
    r.defenseSkill1Change = def1;
    r.defenseSkill2Change = def2;
    r.defenseSkill3Change = def3;
    r.warningAttackChange = warnAtk;
    r.dangerousAttackChange = dangerAtk;
    r.dangerousDefenseChange = dangerDef;
    r.hitAttackChange = hitAtk;
    r.hitDefenseChange = hitDef;
    return r;
}

}  // namespace

// Hard's dangerousDefenseChange (0.625) sits below Normal's (0.65): shipped so.
const std::vector<EntityAIHeroLevel>& AIHeroLevelData::AIHeroLvls() {
    // Each row's level equals its position, 0 to 3, so indexing by difficulty and reading level
    // agree; a new row must keep that.
    static const std::vector<EntityAIHeroLevel> rows{
        Row(0, 11, 5.5f, 0.8f, 0.3f, 0.45f, 0.4f, 0.8f, 0.7f, 0.2f, 0.175f, 0.15f, 0.25f, 0.3f, 0.5f, 0.3f, 0.55f),
        Row(1, 13, 6, 0.8f, 0.35f, 0.4f, 0.35f, 0.75f, 0.65f, 0.25f, 0.2f, 0.175f, 0.3f, 0.35f, 0.65f, 0.35f, 0.65f),
        Row(2, 15, 7, 0.75f, 0.4f, 0.35f, 0.3f, 0.725f, 0.625f, 0.275f, 0.225f, 0.2f, 0.35f, 0.375f, 0.625f, 0.4f,
            0.75f),
        Row(3, 17, 7.5f, 0.7f, 0.5f, 0.275f, 0.225f, 0.7f, 0.6f, 0.3f, 0.275f, 0.25f, 0.4f, 0.4f, 0.75f, 0.45f, 0.85f),
    };
    return rows;
}
