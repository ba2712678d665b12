/*
 * Starts the controller's win sequence on entry and nothing else.
 */
#include "battle/fighter/ai_states/state_ai_win.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"

void StateAI_Win::Enter() { ctrl()->LaunchWin(); }
