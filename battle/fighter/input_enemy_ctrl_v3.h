#pragma once
// The computer opponent's controller. Only the members the player's controller writes are here so
// far; the computer-opponent work completes the class.
#include "battle/fighter/input_controller_v3.h"

class InputEnemyCtrlV3 : public InputControllerV3 {
public:
    // Raised by the player's controller when it launches or ends a swing, and when its combo ends.
    bool inputTargetAttack = false;
    bool inputTargetEndCombo = false;
};
