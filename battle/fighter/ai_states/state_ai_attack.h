/*
 * Keeps the combo's swing lengths and its running clocks, which Enter resets for each new combo.
 */
#pragma once
// The automatic five-swing combo.
#include <array>

#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Attack : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void LogicUpdate() override;
    // What follows a finished combo.
    virtual void ComputeEndAttack();

    int attackId = 0;
    std::array<float, 5> _attackTimes{0.25f, 0.25f, 0.25f, 0.25f, 0.25f};
    std::array<float, 5> _attackEndTimes{0.05f, 0.05f, 0.05f, 0.05f, 0.5f};
    float nextTimer = 0;
    float endTimer = 0;
    // Must stay below the first swing's StepTime (0.3 s by default), or the combo ends before a
    // second swing can start.
    float allowNextTime = 0.2f;
    float endTime = 0;
    bool allowNext = false;
    bool attackTarget = false;

private:
    float StepTime(int id) const;
};
