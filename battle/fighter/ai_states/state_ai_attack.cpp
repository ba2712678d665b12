/*
 * Runs a chain of up to five swings on two clocks: nextTimer restarts with each swing and opens
 * the window for the following one, while endTimer runs through the whole combo and closes it.
 * Ending is tested first, then a pending hit, then the next swing. Only a combo that reached its
 * fifth swing earns a roll for a skill or a charge.
 */
#include "battle/fighter/ai_states/state_ai_attack.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_buff.h"
#include "battle/fighter/ai_states/state_ai_hit.h"
#include "battle/fighter/ai_states/state_ai_idle.h"
#include "battle/fighter/ai_states/state_ai_skill2.h"
#include "battle/fighter/ai_states/state_ai_skill3.h"

// By default 0.25 + 0.05 = 0.3 s for each of the first four swings and 0.25 + 0.5 = 0.75 s for the
// last.
float StateAI_Attack::StepTime(int id) const {
    auto i = static_cast<std::size_t>(id);
    return _attackTimes[i] + _attackEndTimes[i];
}

void StateAI_Attack::Enter() {
    nextTimer = endTimer = 0;
    attackId = 0;
    allowNext = attackTarget = false;
    endTime = StepTime(0);
    ctrl()->LaunchAttack(0);
}

void StateAI_Attack::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    float dt = Dt();
    nextTimer += dt;
    endTimer += dt;
    // One hit per swing, when the sensing ray touches the player.
    if (c->inputTarget && !attackTarget) {
        attackTarget = true;
        c->HitTargetByAttack(AttackType::Attack, attackId);
    }
    if (endTimer > endTime) {
        ComputeEndAttack();
        return;
    }
    if (HitPending()) {
        Go(c->stateAIHit.get());
        return;
    }
    if (!allowNext) {
        if (nextTimer <= allowNextTime) return;
        allowNext = true;
    }
    // The second swing always follows; the third to fifth only while the player is in reach.
    bool next = attackId == 0 || (attackId >= 1 && attackId <= 3 && c->inputTarget);
    // allowNext stays set while waiting here, so a player who comes back into reach before endTime
    // still draws the swing.
    if (!next) return;
    ++attackId;
    // Added rather than restarted, because endTimer is never reset inside a combo: after the
    // second swing endTime is 0.3 + 0.3 = 0.6 s.
    endTime += StepTime(attackId);
    allowNext = attackTarget = false;
    nextTimer = 0;
    c->LaunchAttack(attackId);
}

void StateAI_Attack::ComputeEndAttack() {
    InputEnemyCtrlV3* c = ctrl();
    if (attackId != 4) {
        Go(c->stateAIIdle.get());
        return;
    }
    // One roll serves both tests: with neither skill available, below 0.2 charges for skill 2 and
    // 0.2 to 0.35 for skill 3.
    float r = Roll();
    if (r < 0.35f) {
        if (c->CheckSkill3())
            Go(c->stateAISkill3.get());
        else if (c->CheckSkill2())
            Go(c->stateAISkill2.get());
        else
            GoBuff(r < 0.2f ? BuffKiPurpose::Skill2 : BuffKiPurpose::Skill3);
    } else if (r < 0.55f) {
        GoBuff(BuffKiPurpose::Idle);
    } else {
        Go(c->stateAIIdle.get());
    }
}
