/*
 * Declares a stance timed afresh on each entry, with two tunable thresholds for its answer to a
 * hit.
 */
#pragma once
// A short guard stance at close range.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Idle_Defense : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void LogicUpdate() override;
    void SetAILevel() override;

    float Timer() const { return timer; }
    float EndTime() const { return endTime; }
    float HitAttackChange() const { return hitAttackChange; }
    float HitDefenseChange() const { return hitDefenseChange; }

private:
    float timer = 0;
    float endTime = 0;
    float hitAttackChange = 0.4f;
    // Cumulative bound, not a separate chance: blocking gets only the share above hitAttackChange,
    // 0.4 by default.
    float hitDefenseChange = 0.8f;
};
