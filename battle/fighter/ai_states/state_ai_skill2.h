#pragma once
// The charged skill: a hit while charging interrupts it; once fired it cannot be interrupted.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Skill2 : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;

    // This fighter's beam has not lost a clash.
    bool win = true;
};
