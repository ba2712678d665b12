/*
 * Holds a guard for a random time, then moves or idles, and answers a pending hit with one roll.
 * Expiry is tested first, then distance, then the hit, so a hit arriving on the expiry update is
 * left to the next state.
 */
#include "battle/fighter/ai_states/state_ai_idle_defense.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_attack.h"
#include "battle/fighter/ai_states/state_ai_defense.h"
#include "battle/fighter/ai_states/state_ai_hit.h"
#include "battle/fighter/ai_states/state_ai_idle.h"
#include "battle/fighter/ai_states/state_ai_move.h"

void StateAI_Idle_Defense::Enter() {
    timer = 0;
    // The stance lasts from 0.8 to 2.3 seconds; a roll of 0.5 gives 1.55.
    endTime = 0.8f + 1.5f * Roll();
    ctrl()->LaunchIdleDefense();
}

void StateAI_Idle_Defense::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    timer += Dt();
    if (timer > endTime) {
        Go(Roll() < 0.35f ? static_cast<StateAIV3*>(c->stateAIMove.get()) : c->stateAIIdle.get());
        return;
    }
    if (Zone() == InputEnemyCtrlV3::kZoneFar) {
        Go(c->stateAIIdle.get());
        return;
    }
    if (!HitPending()) return;
    // One draw serves both thresholds: with 0.4 and 0.8, a roll of 0.5 fails the first and blocks.
    float r = Roll();
    if (r < hitAttackChange) {
        c->LaunchHitInDefense();
        if (c->IsOver()) return;  // knocked out by the blocked hit
        if (c->CheckTargetToAttack()) Go(c->stateAIAttack.get());
    } else if (r < hitDefenseChange) {
        Go(c->stateAIDefense.get());  // blocks the hit on its first update
    } else {
        Go(c->stateAIHit.get());
    }
}

void StateAI_Idle_Defense::SetAILevel() {
    const EntityAIHeroLevel* row = ctrl()->aiHeroLvl;
    // Without a tuning row the current thresholds stay.
    if (!row) return;
    hitAttackChange = row->hitAttackChange;
    hitDefenseChange = row->hitDefenseChange;
}
