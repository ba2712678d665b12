/*
 * Starts the charged skill and then watches for what may cut it short, while Exit undoes the flags
 * that Enter raised.
 */
#include "battle/fighter/player_states/state_skill2.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/player_states/state_hit.h"
#include "battle/fighter/player_states/state_idle.h"

void StateSkill2::Enter() {
    InputControllerV3& c = ctrl();
    c.inputRotation = RotationType::AUTO_SKILL;
    c.inputLaunchSkill = true;
    win = true;
    c.LaunchSkill2();
}

void StateSkill2::CancelEarly() {
    InputControllerV3& c = ctrl();
    c.CancelSkill2();
    c.inputSkill2State = Skill2State::NONE;
}

void StateSkill2::LogicUpdate() {
    InputControllerV3& c = ctrl();
    // The hit is left pending here, so the hit state still finds it.
    if (c.inputSkill2State == Skill2State::BUFF && HitPending()) {
        CancelEarly();
        ChangeState(c.stateHit.get());
        return;
    }
    // Past the charge a pending hit is overwritten, but not once win is false.
    if (win && HitPending()) c.inputHit = NewHit();
    if (c.inputTargetTransform) {
        CancelEarly();
        ChangeState(c.stateIdle.get());
    }
}

void StateSkill2::Exit() {
    InputControllerV3& c = ctrl();
    c.inputLaunchSkill = false;
    // The opponent may be absent, hence the test before its flag is cleared.
    if (c.targetInputCtrl) c.targetInputCtrl->inputTargetSkill2 = false;
    c.inputRotation = RotationType::AUTO;
}
