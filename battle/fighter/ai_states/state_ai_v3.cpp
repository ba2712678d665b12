/*
 * Gives the states short access to their machine, controller, random draws and frame time. The
 * machine and its controller must be set before these helpers are used.
 */
#include "battle/fighter/ai_states/state_ai_v3.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_buff.h"
#include "battle/fighter/ai_states/state_machine_ai_v3.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

InputEnemyCtrlV3* StateAIV3::ctrl() const { return stateMachine->inputCtrl.get(); }

void StateAIV3::Go(StateAIV3* s) const { stateMachine->ChangeState(s); }

void StateAIV3::GoBuff(BuffKiPurpose purpose) const {
    // Set first, since Go enters the charging state immediately.
    ctrl()->stateAIBuff->purpose = purpose;
    Go(ctrl()->stateAIBuff.get());
}

float StateAIV3::Roll() { return ae::Random::value(); }

float StateAIV3::Dt() { return ae::Time::deltaTime(); }

// inputHit must not be null here.
bool StateAIV3::HitPending() const { return ctrl()->inputHit->pending(); }

int StateAIV3::Zone() const { return ctrl()->inputAlertDistance; }
