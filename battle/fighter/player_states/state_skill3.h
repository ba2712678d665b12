#pragma once
// The ultimate: hits are lost while it runs; its routine ends the state (EndSkill3).
#include "battle/fighter/player_states/state_v3.h"

class StateSkill3 : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
};
