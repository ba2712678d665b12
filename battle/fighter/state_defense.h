/*
 * A state without behaviour of its own: every StateV3 hook stays empty.
 */
#pragma once
#include "battle/fighter/state_v3.h"

class StateDefense : public StateV3 {
public:
    using StateV3::StateV3;
};
