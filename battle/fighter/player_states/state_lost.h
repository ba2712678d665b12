/*
 * Overrides Enter alone, so its input, update and exit steps stay empty.
 */
#pragma once
#include "battle/fighter/player_states/state_v3.h"

class StateLost : public StateV3 {
public:
    using StateV3::StateV3;
    void Enter() override;
};
