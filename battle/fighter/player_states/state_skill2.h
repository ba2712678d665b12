#pragma once
// The charged skill. A hit during the charge cancels it; once fired, hits are lost. The skill's
// routine ends the state (EndSkill2), or a lost beam clash sends the fighter to its hit state.
#include "battle/fighter/player_states/state_v3.h"

class StateSkill2 : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;

    bool win = true;  // false once the beam has lost a clash

private:
    // Cancels the skill; its phase goes back to NONE, as no completion will clear it.
    void CancelEarly();
};
