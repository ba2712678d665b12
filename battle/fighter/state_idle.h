/*
 * Overrides no StateV3 hook, so entering, updating or leaving does nothing.
 */
#pragma once
#include "battle/fighter/state_v3.h"

class StateIdle : public StateV3 {
public:
    using StateV3::StateV3;
};
