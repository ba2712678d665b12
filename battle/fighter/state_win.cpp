/*
 * Entering the state just calls LaunchWin on whatever ctrl() returns.
 */
#include "battle/fighter/state_win.h"

#include "battle/fighter/input_controller_v3.h"

void StateWin::Enter() { ctrl().LaunchWin(); }
