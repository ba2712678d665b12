#pragma once
// Moving with the stick; any action interrupts, letting go returns to idle.
#include "battle/fighter/player_states/state_v3.h"

class StateMovement : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
};
