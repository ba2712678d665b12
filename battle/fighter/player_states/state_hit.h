#pragma once
// Taking hits: each new one restarts the knock-back, which bounces off a sensed border. The
// end-of-hit routine returns the fighter to idle.
#include "battle/fighter/player_states/state_v3.h"

class StateHit : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override {}

    void LaunchNextHit();
};
