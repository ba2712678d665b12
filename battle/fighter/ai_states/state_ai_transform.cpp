/*
 * Launches the transformation on entry if the controller allows it, otherwise passes straight on
 * to Idle.
 */
#include "battle/fighter/ai_states/state_ai_transform.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_idle.h"

void StateAI_Transform::Enter() {
    InputEnemyCtrlV3* c = ctrl();
    if (c->inputCanTransform)
        c->LaunchTransform();
    else
        Go(c->stateAIIdle.get());
}
