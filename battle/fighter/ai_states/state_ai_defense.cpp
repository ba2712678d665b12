/*
 * Holds a block for a time that depends on the skill announced, takes hits without leaving for the
 * hit state, and may counter once the player's combo ends.
 */
#include "battle/fighter/ai_states/state_ai_defense.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_attack.h"
#include "battle/fighter/ai_states/state_ai_idle.h"

void StateAI_Defense::Enter() {
    InputEnemyCtrlV3* c = ctrl();
    defenseTimer = 0;
    c->inputDefense = true;
    defenseTime = defenseAttackTime;
    // The last notice set decides the length.
    if (c->inputTargetSkill1) {
        c->inputTargetSkill1 = false;
        defenseTime = defenseSkill1Time;
    }
    if (c->inputTargetSkill2) {
        c->inputTargetSkill2 = false;
        defenseTime = defenseSkill2Time;
    }
    if (c->inputTargetSkill3) {
        c->inputTargetSkill3 = false;
        defenseTime = defenseSkill3Time;
    }
    c->LaunchDefense();
}

void StateAI_Defense::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    defenseTimer += Dt();
    if (defenseTimer > defenseTime) Go(c->stateAIIdle.get());
    if (HitPending()) {
        c->LaunchHitInDefense();
        if (c->IsOver()) return;  // knocked out by the blocked hit
    }
    if (c->inputTargetEndCombo) {
        // Cleared before the roll, so each notice gives one chance to counter.
        c->inputTargetEndCombo = false;
        if (Roll() < 0.75f && c->CheckTargetToAttack()) Go(c->stateAIAttack.get());
    }
}

// Lowers the inputDefense flag raised in Enter and ends the block, whether a timeout or a
// counter-attack follows.
void StateAI_Defense::Exit() {
    InputEnemyCtrlV3* c = ctrl();
    c->CancelAllInputSkill();
    c->EndDefense();
    c->inputDefense = false;
}
