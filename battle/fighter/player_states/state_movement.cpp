/*
 * Runs movement frame by frame: a chosen action comes first, then further movement while the stick
 * is held, and otherwise idle.
 */
#include "battle/fighter/player_states/state_movement.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/player_states/state_attack.h"
#include "battle/fighter/player_states/state_buff.h"
#include "battle/fighter/player_states/state_idle.h"

void StateMovement::Enter() {
    InputControllerV3& c = ctrl();
    c.moveGrounded = false;
    c.SetIdleKiTime();
    c.LaunchMovement();
}

void StateMovement::LogicUpdate() {
    InputControllerV3& c = ctrl();
    c.BuffKi();
    StateV3* next = ActionChoice(true);
    // The live Ki, not the value taken at the start of the frame.
    if (!next && c.inputBtnBuffKi && c.CheckBuffKi()) next = c.stateBuff.get();
    if (!next && WantsAttack()) next = c.stateAttack.get();
    if (next) {
        // The machine runs Exit, and so EndMovement, before the next state's Enter.
        ChangeState(next);
    } else if (WantsMove()) {
        // Repeated on each update while the stick is held, not just on entry.
        c.LaunchMovement();
    } else {
        ChangeState(c.stateIdle.get());
    }
}

void StateMovement::Exit() { ctrl().EndMovement(); }
