#pragma once
// Standing or floating still; chooses the next action by priority.
#include "battle/fighter/player_states/state_v3.h"

class StateIdle : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;

    bool isOnGrounded = false;  // which idle animation was last started
};
