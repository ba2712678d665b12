/*
 * Raises the skill flags on both fighters and lowers them on exit; in between, pending hits are
 * overwritten.
 */
#include "battle/fighter/player_states/state_skill3.h"

#include "battle/fighter/input_controller_v3.h"

void StateSkill3::Enter() {
    InputControllerV3& c = ctrl();
    c.inputLaunchSkill = true;
    c.inputRotation = RotationType::AUTO_SKILL;
    if (c.targetInputCtrl) c.targetInputCtrl->inputTargetOnSkill3 = true;
    c.LaunchSkill3();
}

void StateSkill3::LogicUpdate() {
    if (HitPending()) ctrl().inputHit = NewHit();
}

void StateSkill3::Exit() {
    InputControllerV3& c = ctrl();
    c.inputLaunchSkill = false;
    // Exit also clears inputTargetSkill2, which Enter does not set, so both flags are down
    // afterwards.
    if (c.targetInputCtrl) {
        c.targetInputCtrl->inputTargetSkill2 = false;
        c.targetInputCtrl->inputTargetOnSkill3 = false;
    }
    c.inputRotation = RotationType::AUTO;
}
