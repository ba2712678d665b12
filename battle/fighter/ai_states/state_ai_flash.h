#pragma once
// A dash toward the player.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Flash : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
    // The dash is over (or ran into a border): moving on.
    void ComputeExitFlash();
};
