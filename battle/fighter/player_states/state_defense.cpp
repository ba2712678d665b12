/*
 * Keeps the block and its inputDefense flag up from Enter to Exit. Hits are taken without leaving
 * the state, so only a released button or a knock-out ends it.
 */
#include "battle/fighter/player_states/state_defense.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/player_states/state_idle.h"

void StateDefense::Enter() {
    InputControllerV3& c = ctrl();
    c.LaunchDefense();
    c.inputDefense = true;
}

void StateDefense::LogicUpdate() {
    InputControllerV3& c = ctrl();
    if (HitPending()) {
        c.LaunchHitInDefense();
        if (!Current()) return;  // knocked out
    }
    if (!c.inputBtnDefense) ChangeState(c.stateIdle.get());
}

void StateDefense::Exit() {
    InputControllerV3& c = ctrl();
    c.EndDefense();
    c.inputDefense = false;
}
