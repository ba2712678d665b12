#pragma once
// The dash toward the opponent; it ends at a border ahead or when the body's dash is over.
#include "battle/fighter/player_states/state_v3.h"

class StateFlash : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
};
