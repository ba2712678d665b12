#pragma once
// The basic projectile: a new press at least 0.16 s after the last shot fires again; the state
// ends 0.3 s after the last shot.
#include "battle/fighter/player_states/state_v3.h"

class StateSkill1 : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;

    float skill1Timer = 0;
    float skill1Cooldown = 0.16f;
    float skill1End = 0.3f;
};
