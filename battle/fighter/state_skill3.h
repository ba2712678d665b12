/*
 * A distinct type built from a StateMachineV3 pointer, keeping StateV3's empty hooks.
 */
#pragma once
#include "battle/fighter/state_v3.h"

class StateSkill3 : public StateV3 {
public:
    using StateV3::StateV3;
};
