/*
 * Drives the approach each frame until a hit, the target's transformation, a dash or attack range
 * ends it. Since the machine calls Exit on every change of state, movement is ended in that one
 * place whichever way the state is left.
 */
#include "battle/fighter/ai_states/state_ai_move.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_attack.h"
#include "battle/fighter/ai_states/state_ai_flash.h"
#include "battle/fighter/ai_states/state_ai_hit.h"
#include "battle/fighter/ai_states/state_ai_idle.h"
#include "engine/core/log.h"

void StateAI_Move::Enter() {
    inputTargetApproach = inputTargetSkill1 = inputTargetSkill2 = inputTargetSkill3 = false;
    movementTimer = 0;
    canFlash = true;
}

void StateAI_Move::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    if (HitPending()) {
        ae::Log::Debug(ae::Str("Computer hit while moving, hit type ", c->inputHit->hitType));
        // Set before Go, because Go runs the hit state's Enter before it returns.
        c->stateAIHit->lastMove = true;
        Go(c->stateAIHit.get());
        return;
    }
    // The player's ultimate is starting: stand still, the timer waits.
    if (c->inputTargetSkill3) return;
    movementTimer += Dt();
    if (c->inputTargetTransform) {
        Go(c->stateAIIdle.get());
        return;
    }
    c->LaunchMovement();
    // Movement has already been launched for this frame; only the dash and the attack wait.
    if (c->inputTargetOnSkill3) return;
    if (canFlash && movementTimer > movementTime && Zone() == InputEnemyCtrlV3::kZoneWarning) {
        canFlash = false;
        movementTimer = 0;
        ComputeFlash();
    }
    if (c->inputTargetDistance < kAttackDistance) Go(c->stateAIAttack.get());
}

void StateAI_Move::ComputeFlash() {
    InputEnemyCtrlV3* c = ctrl();
    // The roll comes first, so CheckFlash is asked only in the 40% of cases that want a dash.
    if (Roll() < 0.4f && c->CheckFlash()) Go(c->stateAIFlash.get());
}

void StateAI_Move::Exit() { ctrl()->EndMovement(); }
