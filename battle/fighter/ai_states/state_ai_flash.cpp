/*
 * Starts a dash, drops it for a pending hit and asks the controller to end it at a border; moving
 * follows through ComputeExitFlash.
 */
#include "battle/fighter/ai_states/state_ai_flash.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_hit.h"
#include "battle/fighter/ai_states/state_ai_move.h"

void StateAI_Flash::Enter() { ctrl()->LaunchFlash(); }

void StateAI_Flash::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    if (HitPending()) {
        Go(c->stateAIHit.get());
        return;
    }
    if (c->CheckCollisionBorder()) c->EndFlash();
}

void StateAI_Flash::ComputeExitFlash() { Go(ctrl()->stateAIMove.get()); }

// Also covers a dash cut short by a hit, so its effect does not linger.
void StateAI_Flash::Exit() {
    InputEnemyCtrlV3* c = ctrl();
    c->AutoRotationSmooth();
    c->EndFlashEff();
}
