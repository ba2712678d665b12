/*
 * Entering hands over to the controller's LaunchWin; no other step is added.
 */
#include "battle/fighter/player_states/state_win.h"

#include "battle/fighter/input_controller_v3.h"

void StateWin::Enter() { ctrl().LaunchWin(); }
