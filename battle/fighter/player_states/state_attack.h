#pragma once
// The five-swing combo. A further swing needs a new press between 0.15 s into the current swing
// and its end; from the second swing on the opponent must also be in reach.
#include <array>

#include "battle/fighter/player_states/state_v3.h"

class StateAttack : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;

    void LaunchNextAttack();
    float allowNextTime() const { return _allowNextTime; }

    int attackId = 0;  // the combo step, 0 to 4
    std::array<float, 5> _attackTimes{0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
    std::array<float, 5> _attackEndTimes{0.05f, 0.05f, 0.05f, 0.05f, 0.5f};
    float nextTimer = 0;
    float endTimer = 0;
    float endTime = 0;
    bool allowNext = false;
    bool attackTarget = false;  // this swing has hit

private:
    void StartSwing(int id);

    float _allowNextTime = 0.15f;
};
