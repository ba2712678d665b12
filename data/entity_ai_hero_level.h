#pragma once
// The computer opponent's thresholds for one difficulty. Distances in world units, times in
// seconds; the *Change fields are chances in [0, 1] (two are cumulative thresholds).
class EntityAIHeroLevel {
public:
    int level = 0;
    float distance0 = 0;  // farther: alert zone 0 (far)
    float distance1 = 0;  // farther (up to distance0): zone 1 (warning); else zone 2 (dangerous)
    float idleTime = 0;
    float transformChange = 0;
    float warningResponseTime = 0;
    float dangerousResponseTime = 0;
    float warningCooldown = 0;
    float dangerousCooldown = 0;
    float defenseSkill1Change = 0;
    float defenseSkill2Change = 0;
    float defenseSkill3Change = 0;
    float warningAttackChange = 0;
    float dangerousAttackChange = 0;
    float dangerousDefenseChange = 0;  // cumulative above dangerousAttackChange
    float hitAttackChange = 0;
    float hitDefenseChange = 0;        // cumulative above hitAttackChange
};
