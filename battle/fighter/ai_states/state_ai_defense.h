#pragma once
// Blocking the player's skills for a while; a counter-attack may follow the end of the player's
// combo.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Defense : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;

    float defenseTimer = 0;
    float defenseTime = 0;

private:
    float defenseAttackTime = 2.0f;
    float defenseSkill1Time = 2.0f;
    float defenseSkill2Time = 2.5f;
    float defenseSkill3Time = 2.75f;
};
