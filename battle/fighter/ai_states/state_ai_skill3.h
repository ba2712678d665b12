#pragma once
// The ultimate: hits cannot interrupt it.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Skill3 : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
};
