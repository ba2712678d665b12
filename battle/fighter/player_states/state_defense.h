#pragma once
// Blocking while the button is held: hits cost a tenth of their damage and push nothing.
#include "battle/fighter/player_states/state_v3.h"

class StateDefense : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
};
