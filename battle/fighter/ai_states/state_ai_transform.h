#pragma once
// Transforming; the controller's sequence sends the machine back to Idle when it is done.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Transform : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
};
