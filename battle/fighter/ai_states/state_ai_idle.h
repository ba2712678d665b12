#pragma once
// The hub of the computer's decisions: it waits, reacts to threats and takes the initiative every
// idleTime seconds by the alert zone.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Idle : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    void SetAILevel() override;
    // The reaction to the player's skill notices.
    void ComputeNegativeOutput() override;
    void ComputePositiveOutput() override;
    // The first choice of a fight.
    virtual void ComputeBeginOutput();
    // The reaction to the player being in the warning or danger zone.
    void ComputeNegativeMeleeOutput();

    bool isOnGround = false;
    float idleTimer = 0;
    float idleTime = 0.667f;
    bool canBuff = true;
    bool begin = true;
    int counter = 0;
    bool canDefense = true;
    bool warningResponse = false;
    bool dangerousResponse = false;
    float warningTimer = 0;
    float dangerousTimer = 0;
    float warningResponseTime = 0.4f;
    float dangerousResponseTime = 0.35f;
    float warningCooldown = 0.8f;
    float dangerousCooldown = 0.6f;
    float defenseSkill1Change = 0.3f;
    float defenseSkill2Change = 0.275f;
    float defenseSkill3Change = 0.23f;
    float warningAttackChange = 0.3f;
    float dangerousAttackChange = 0.4f;
    float dangerousDefenseChange = 0.7f;
    float transformChange = 0.35f;

    // Warning-zone dash threshold inside the attack reaction.
    static constexpr float kWarningFlash = 0.1f;

private:
    void PositiveFar();
    void PositiveWarning();
    void PositiveDanger();
};
