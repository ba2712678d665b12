#pragma once
// Charging Ki toward a purpose, still reacting to threats; the purpose's action follows once the
// target is reached.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Buff : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
    void SetAILevel() override;
    void ComputeNegativeOutput() override;
    void ComputeNegativeMeleeOutput();
    // The Ki target of this charge, from its purpose and the current Ki.
    void ComputeStartBuffKi();

    float buffTimer = 0;
    float kiPurpose = 200;
    BuffKiPurpose purpose = BuffKiPurpose::Transform;
    float endAttackChange = 0.66f;
    bool warningResponse = false;
    bool dangerousResponse = false;
    float warningTimer = 0;
    float dangerousTimer = 0;
    float warningResponseTime = 0.3f;
    float dangerousResponseTime = 0.25f;
    float warningCooldown = 0.8f;
    float dangerousCooldown = 0.6f;
    float defenseSkill1Change = 0.3f;
    float defenseSkill2Change = 0.275f;
    float defenseSkill3Change = 0.23f;
    float warningAttackChange = 0.3f;
    float dangerousAttackChange = 0.4f;
    float dangerousDefenseChange = 0.7f;

    static constexpr float kWarningFlash = 0.15f;

private:
    void ComputeEndBuffKi();
};
