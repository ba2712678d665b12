/*
 * Switches states in a fixed order: Exit of the old one, the pointer swap, then Enter, which
 * therefore already finds itself current.
 */
#include "battle/fighter/player_states/state_machine_v3.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/player_states/state_v3.h"

StateMachineV3::StateMachineV3(InputControllerV3* ctrl) : inputCtrl(ctrl) {}

void StateMachineV3::Initialize(StateV3* initState) {
    current_ = initState;
    if (current_) current_->Enter();
}

void StateMachineV3::ChangeState(StateV3* newState) {
    if (current_) current_->Exit();
    current_ = newState;
    // Enter may change state again; that nested change finishes before this call returns.
    if (current_) current_->Enter();
}

void StateMachineV3::Pause() {
    if (current_) current_->Pause();
}

void StateMachineV3::Play() {
    if (current_) current_->Play();
}
