#pragma once
// A burst of one to three basic projectiles.
#include "battle/fighter/ai_states/state_ai_v3.h"

class StateAI_Skill1 : public StateAIV3 {
public:
    using StateAIV3::StateAIV3;

    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
    // How many shots this burst fires, and its length.
    virtual void RandomSkill1Counter();
    virtual void LaunchNextSkill1();

    bool lastMove = false;
    int maxSkill = 1;
    int counter = 1;
    float skill1Timer = 0;
    float skill1EndTime = 0.3f;
    float skill1Cooldown = 0.3f;
};
