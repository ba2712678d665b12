#pragma once
// Taking a hit and its knock-back; further hits restart it.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Hit : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
    virtual void LaunchNextHit();
    // What follows the knock-back; called by the controller when the body's hit routine ends.
    virtual void ComputeEndHit();

    // The fighter was moving when the hit came.
    bool lastMove = false;
};
