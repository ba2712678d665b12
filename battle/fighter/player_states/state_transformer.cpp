/*
 * Entering hands over to the controller's LaunchTransform; no update logic is added.
 */
#include "battle/fighter/player_states/state_transformer.h"

#include "battle/fighter/input_controller_v3.h"

void StateTransformer::Enter() { ctrl().LaunchTransform(); }
