/*
 * Entering this state hands over to the controller's LaunchLoss; the state makes no change itself.
 */
#include "battle/fighter/player_states/state_lost.h"

#include "battle/fighter/input_controller_v3.h"

void StateLost::Enter() { ctrl().LaunchLoss(); }
