/*
 * Adds Ki each frame until another action, a released button or full Ki ends the charge.
 */
#include "battle/fighter/player_states/state_buff.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/player_states/state_idle.h"

void StateBuff::Enter() {
    InputControllerV3& c = ctrl();
    // StateIdle calls the same BuffKi; the time set on entry tells the two apart.
    c.SetBuffKiTime();
    c.LaunchBuffKi();
}

void StateBuff::LogicUpdate() {
    InputControllerV3& c = ctrl();
    c.BuffKi();
    if (StateV3* next = ActionChoice(true)) {
        ChangeState(next);
        return;
    }
    if (c.inputBtnBuffKi && !c.inputMaxKi) return;
    ChangeState(c.stateIdle.get());
}

void StateBuff::Exit() { ctrl().EndBuffKi(); }
