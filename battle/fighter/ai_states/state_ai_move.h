#pragma once
// Flying toward the player; a dash may cut the way short, and close enough the combo starts.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Move : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
    // The once-per-entry dash roll in the warning zone.
    virtual void ComputeFlash();

    float movementTimer = 0;
    float movementTime = 0.5f;
    bool canFlash = true;
    bool inputTargetApproach = false;
    bool inputTargetSkill1 = false;
    bool inputTargetSkill2 = false;
    bool inputTargetSkill3 = false;

    // Closer than this the combo starts.
    static constexpr float kAttackDistance = 3.5f;
};
