/*
 * Runs the combo as a series of timed swings inside one state. Enter locks the rotation and starts
 * swing 0; LogicUpdate then lands the hit, checks for a hit taken, checks the end of the swing and
 * only then looks at new input. Exit runs on every way out and frees the rotation.
 */
#include "battle/fighter/player_states/state_attack.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/player_states/state_buff.h"
#include "battle/fighter/player_states/state_hit.h"
#include "battle/fighter/player_states/state_idle.h"
#include "engine/core/time.h"

// The id indexes both time tables unchecked, so it must be 0 to 4.
void StateAttack::StartSwing(int id) {
    attackId = id;
    nextTimer = endTimer = 0;
    allowNext = false;
    attackTarget = false;
    auto i = static_cast<std::size_t>(id);
    // Swings 0 to 3 last 0.3 + 0.05 = 0.35 s, the last one 0.3 + 0.5 = 0.8 s.
    endTime = _attackTimes[i] + _attackEndTimes[i];
    ctrl().LaunchAttack(id);
}

void StateAttack::Enter() {
    ctrl().inputRotation = RotationType::LOCK;
    StartSwing(0);
}

void StateAttack::LaunchNextAttack() {
    if (attackId >= static_cast<int>(_attackTimes.size()) - 1) return;
    StartSwing(attackId + 1);
}

void StateAttack::LogicUpdate() {
    InputControllerV3& c = ctrl();
    float dt = ae::Time::deltaTime();
    nextTimer += dt;
    endTimer += dt;
    // A swing hits at most once, in the first frame the opponent is in reach.
    if (c.inputTarget && !attackTarget) {
        attackTarget = true;
        c.HitTargetByAttack(AttackType::Attack, attackId);
    }
    // Comes after the fighter's own hit, so two fighters can trade blows in the same frame.
    if (HitPending()) {
        ChangeState(c.stateHit.get());
        return;
    }
    if (endTimer > endTime) {
        ChangeState(c.stateIdle.get());
        return;
    }
    // Once open, the window stays open until the next swing resets it.
    if (!allowNext) {
        if (nextTimer <= _allowNextTime) return;
        allowNext = true;
    }
    if (WantsAttack() && (attackId == 0 || (attackId <= 3 && c.inputTarget))) {
        LaunchNextAttack();
        return;
    }
    StateV3* next = ActionChoice(false);
    if (!next && c.inputBtnBuffKi && c.CheckBuffKi()) next = c.stateBuff.get();
    if (next) {
        ChangeState(next);
        return;
    }
    if (attackId == 4) c.EndAttackComboNotify();
}

void StateAttack::Exit() {
    InputControllerV3& c = ctrl();
    c.inputRotation = RotationType::AUTO;
    c.EndAttack();
}
