#pragma once
// Charging Ki while the button is held and Ki is not full.
#include "battle/fighter/player_states/state_v3.h"

class StateBuff : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
};
