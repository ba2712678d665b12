/*
 * Declares a state that overrides entry alone, inheriting empty updates.
 */
#pragma once
// The knock-out; final.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Loss : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
};
