/*
 * Switches states synchronously: Exit and Enter both finish before ChangeState returns to its
 * caller.
 */
#include "battle/fighter/ai_states/state_machine_ai_v3.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_v3.h"

StateMachineAIV3::StateMachineAIV3(InputEnemyCtrlV3* inputCtrl) : inputCtrl(inputCtrl) {}

void StateMachineAIV3::Initialize(StateAIV3* state) {
    current_ = state;
    if (state) state->Enter();
}

void StateMachineAIV3::ChangeState(StateAIV3* state) {
    if (!state) return;
    if (current_) current_->Exit();
    // Stored before Enter, so a nested change, such as Transform falling back to Idle, exits the
    // right state.
    current_ = state;
    state->Enter();
}

void StateMachineAIV3::Pause() {
    if (current_) current_->Pause();
}

void StateMachineAIV3::Play() {
    if (current_) current_->Play();
}
