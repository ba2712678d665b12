/*
 * Rests in the ground or air pose, regains Ki and picks the next action. The order is a priority:
 * ActionChoice first, then charging, attacking and moving.
 */
#include "battle/fighter/player_states/state_idle.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/player_states/state_attack.h"
#include "battle/fighter/player_states/state_buff.h"
#include "battle/fighter/player_states/state_movement.h"

// isOnGrounded records which pose was launched, so HandleInput starts a pose only when the ground
// contact changes, not every frame.
void StateIdle::Enter() {
    InputControllerV3& c = ctrl();
    if (c.inputGround) {
        c.LaunchIdleOnGround();
        isOnGrounded = true;
    } else {
        c.LaunchIdle();
        isOnGrounded = false;
    }
    c.SetIdleKiTime();
}

void StateIdle::HandleInput() {
    InputControllerV3& c = ctrl();
    if (c.inputGround && !isOnGrounded) {
        c.LaunchIdleOnGround();
        isOnGrounded = true;
    }
    if (!c.inputGround && isOnGrounded) {
        c.LaunchIdle();
        isOnGrounded = false;
    }
}

void StateIdle::LogicUpdate() {
    InputControllerV3& c = ctrl();
    c.BuffKi();
    StateV3* next = ActionChoice(true);
    if (!next && c.inputBtnBuffKi && !c.inputMaxKi) next = c.stateBuff.get();
    if (!next && WantsAttack()) next = c.stateAttack.get();
    if (!next && WantsMove()) next = c.stateMove.get();
    if (next) ChangeState(next);
}
