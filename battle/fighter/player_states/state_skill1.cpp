/*
 * Fires on entry, then lets one timer decide between another shot and a return to idle.
 */
#include "battle/fighter/player_states/state_skill1.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/player_states/state_idle.h"
#include "engine/core/time.h"

void StateSkill1::Enter() {
    InputControllerV3& c = ctrl();
    c.inputRotation = RotationType::AUTO_SKILL;
    skill1Timer = 0;
    c.LaunchSkill1();
}

void StateSkill1::LogicUpdate() {
    InputControllerV3& c = ctrl();
    skill1Timer += ae::Time::deltaTime();
    // Tested before the refire, so a press in the same frame launches nothing.
    if (c.inputTargetTransform) {
        c.CancelSkill1();
        ChangeState(c.stateIdle.get());
        return;
    }
    // A refire tests Ki only, not the opponent.
    if (skill1Timer >= skill1Cooldown && c.inputBtnSkill1 && c.CheckSkill1()) {
        // Zeroing the timer also defers the end test below: a press at 0.35 s fires again instead
        // of ending the state.
        skill1Timer = 0;
        c.LaunchSkill1();
    }
    if (skill1Timer >= skill1End) ChangeState(c.stateIdle.get());
}

void StateSkill1::Exit() { ctrl().inputRotation = RotationType::AUTO; }
