/*
 * Charges Ki up to a level fixed on entry, then hands over to the action the charge was meant for.
 * Each update adds Ki, gives way to a pending hit, answers skill notices and the player's
 * nearness, and then compares the Ki with the target. The purpose picks both the target level and
 * the state that follows, so the two switches over it have to stay in step.
 */
#include "battle/fighter/ai_states/state_ai_buff.h"

#include <algorithm>

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_defense.h"
#include "battle/fighter/ai_states/state_ai_flash.h"
#include "battle/fighter/ai_states/state_ai_hit.h"
#include "battle/fighter/ai_states/state_ai_idle.h"
#include "battle/fighter/ai_states/state_ai_idle_defense.h"
#include "battle/fighter/ai_states/state_ai_move.h"
#include "battle/fighter/ai_states/state_ai_skill1.h"
#include "battle/fighter/ai_states/state_ai_skill2.h"
#include "battle/fighter/ai_states/state_ai_skill3.h"
#include "battle/fighter/ai_states/state_ai_transform.h"

void StateAI_Buff::Enter() {
    InputEnemyCtrlV3* c = ctrl();
    warningTimer = dangerousTimer = 0;
    warningResponse = dangerousResponse = false;
    buffTimer = 0;
    // The target is worked out from the Ki held at this moment, so purpose must be set before the
    // state is entered.
    ComputeStartBuffKi();
    c->SetBuffKiTime();
    c->LaunchBuffKi();
}

void StateAI_Buff::ComputeStartBuffKi() {
    InputEnemyCtrlV3* c = ctrl();
    float r = Roll();
    float k = c->currentKi();
    switch (purpose) {
        // With 50 Ki and a roll of 0.5 the target is 50 + 5 + 20 = 75.
        case BuffKiPurpose::Idle: kiPurpose = k + 5 + 40 * r; break;
        case BuffKiPurpose::Transform: kiPurpose = c->maxKi; break;
        case BuffKiPurpose::Skill1:
            // A skill whose check already passes gets a small top-up. Otherwise half the rolls aim
            // at a fixed level and half at a step above the current Ki: from 30 Ki that is 40 or
            // 50. Skills 2 and 3 follow the same pattern with larger numbers.
            kiPurpose = c->CheckSkill1() ? k + 10 : (r < 0.5f ? 40.f : k + 20);
            break;
        case BuffKiPurpose::Skill2:
            kiPurpose = c->CheckSkill2() ? k + 30 : (r < 0.5f ? 105.f : k + 100);
            break;
        case BuffKiPurpose::Skill3:
            kiPurpose = c->CheckSkill3() ? k + 50 : (r < 0.5f ? 190.f : k + 180);
            break;
        case BuffKiPurpose::Flash: break;  // no decision charges for a dash
    }
    // Keeps the target within maxKi: at 150 Ki with a maxKi of 200, a skill 3 target of 150 + 180
    // = 330 becomes 200.
    kiPurpose = std::min(kiPurpose, c->maxKi);
}

void StateAI_Buff::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    buffTimer += Dt();
    c->BuffKi();
    if (HitPending()) {
        Go(c->stateAIHit.get());
        return;
    }
    ComputeNegativeOutput();
    ComputeNegativeMeleeOutput();
    // A fighter who enters at maxKi meets the capped target on the first update.
    if (c->currentKi() >= kiPurpose) ComputeEndBuffKi();
}

void StateAI_Buff::ComputeEndBuffKi() {
    InputEnemyCtrlV3* c = ctrl();
    switch (purpose) {
        case BuffKiPurpose::Idle: {
            float r = Roll();
            // By default 66% of the rolls go idle, the 9% up to 0.75 dash if CheckFlash passes,
            // and the rest move; a refused dash also becomes a move.
            if (r < endAttackChange)
                Go(c->stateAIIdle.get());
            else if (r < 0.75f && c->CheckFlash())
                Go(c->stateAIFlash.get());
            else
                Go(c->stateAIMove.get());
            break;
        }
        case BuffKiPurpose::Transform:
            // Reaching the Ki target is not enough: the target check must pass too, or the fighter
            // returns to idle and decides again. The cast gives both arms of the conditional one
            // pointer type.
            Go(c->CheckTargetToTransformer() ? static_cast<StateAIV3*>(c->stateAITransform.get())
                                             : c->stateAIIdle.get());
            break;
        case BuffKiPurpose::Skill1:
            Go(c->CheckTargetToSkill1() ? static_cast<StateAIV3*>(c->stateAISkill1.get()) : c->stateAIIdle.get());
            break;
        case BuffKiPurpose::Skill2:
            Go(c->CheckTargetToSkill2() ? static_cast<StateAIV3*>(c->stateAISkill2.get()) : c->stateAIIdle.get());
            break;
        case BuffKiPurpose::Skill3:
            Go(c->CheckTargetToSkill3() ? static_cast<StateAIV3*>(c->stateAISkill3.get()) : c->stateAIIdle.get());
            break;
        case BuffKiPurpose::Flash: break;
    }
}

// Pairs with LaunchBuffKi in Enter, whether the charge was completed or broken off.
void StateAI_Buff::Exit() { ctrl()->EndBuffKi(); }

void StateAI_Buff::SetAILevel() {
    const EntityAIHeroLevel* row = ctrl()->aiHeroLvl;
    // Without a level row the defaults from the header stay in force.
    if (!row) return;
    warningResponseTime = row->warningResponseTime;
    dangerousResponseTime = row->dangerousResponseTime;
    warningCooldown = row->warningCooldown;
    dangerousCooldown = row->dangerousCooldown;
    defenseSkill1Change = row->defenseSkill1Change;
    defenseSkill2Change = row->defenseSkill2Change;
    defenseSkill3Change = row->defenseSkill3Change;
    warningAttackChange = row->warningAttackChange;
    dangerousAttackChange = row->dangerousAttackChange;
    dangerousDefenseChange = row->dangerousDefenseChange;
}

void StateAI_Buff::ComputeNegativeOutput() {
    InputEnemyCtrlV3* c = ctrl();
    // Points at the one notice handled in this update; the lowest numbered skill wins and the
    // others wait.
    bool* flag = nullptr;
    float p = 0;
    if (c->inputTargetSkill1) {
        flag = &c->inputTargetSkill1;
        p = defenseSkill1Change;
    } else if (c->inputTargetSkill2) {
        flag = &c->inputTargetSkill2;
        p = defenseSkill2Change;
    } else if (c->inputTargetSkill3) {
        flag = &c->inputTargetSkill3;
        p = defenseSkill3Change;
    }
    if (!flag) return;
    // A block leaves the notice set, because StateAI_Defense::Enter reads it to choose the
    // blocking time. A refusal clears it, so the same notice is not rolled again on the next
    // update.
    if (Roll() < p)
        Go(c->stateAIDefense.get());
    else
        *flag = false;
}

void StateAI_Buff::ComputeNegativeMeleeOutput() {
    InputEnemyCtrlV3* c = ctrl();
    int zone = Zone();
    if (zone == InputEnemyCtrlV3::kZoneWarning) {
        warningTimer += Dt();
        // Allows one roll per cycle: by default it comes once the time in this zone passes 0.3 s,
        // and a new cycle opens after 0.8 s. The timer stands still while the player is in another
        // zone.
        if (!warningResponse && warningTimer > warningResponseTime) {
            warningResponse = true;
            float r = Roll();
            if (r < warningAttackChange) {
                // Reuses a roll already known to be below warningAttackChange: by default under
                // 0.15 tries a dash, 0.15 to 0.3 moves, and anything higher keeps charging.
                if (r < kWarningFlash && c->CheckFlash())
                    Go(c->stateAIFlash.get());
                else
                    Go(c->stateAIMove.get());
                return;
            }
        }
        if (warningTimer > warningCooldown) {
            warningTimer = 0;
            warningResponse = false;
        }
    } else if (zone == InputEnemyCtrlV3::kZoneDanger) {
        dangerousTimer += Dt();
        if (!dangerousResponse && dangerousTimer > dangerousResponseTime) {
            dangerousResponse = true;
            float r = Roll();
            // Every outcome breaks off the charge: by default 40% move, 30% go to the idle defense
            // and 30% plain idle.
            if (r < dangerousAttackChange)
                Go(c->stateAIMove.get());
            else if (r < dangerousDefenseChange)
                Go(c->stateAIIdleDefense.get());
            else
                Go(c->stateAIIdle.get());
            return;
        }
        if (dangerousTimer > dangerousCooldown) {
            dangerousTimer = 0;
            dangerousResponse = false;
        }
    }
}
