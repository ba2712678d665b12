/*
 * Starts the controller's loss sequence on entry and does nothing per frame.
 */
#include "battle/fighter/ai_states/state_ai_loss.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"

void StateAI_Loss::Enter() { ctrl()->LaunchLoss(); }
