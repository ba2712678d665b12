#pragma once
// The player's transformation: the controller's routine runs it and returns the machine to idle.
#include "battle/fighter/player_states/state_v3.h"

class StateTransformer : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
};
