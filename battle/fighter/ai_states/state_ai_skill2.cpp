/*
 * Runs the charged skill, with hits treated according to inputSkill2State: in BUFF a hit cancels
 * the skill, afterwards it is discarded while win holds. Exit resets the skill flags on both
 * fighters' controllers.
 */
#include "battle/fighter/ai_states/state_ai_skill2.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_hit.h"
#include "battle/fighter/ai_states/state_ai_idle.h"

void StateAI_Skill2::Enter() {
    InputEnemyCtrlV3* c = ctrl();
    c->inputRotation = RotationType::AUTO_SKILL;
    // Reset on each entry so that an earlier use cannot decide this one.
    win = true;
    c->LaunchSkill2();
}

void StateAI_Skill2::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    if (c->inputTargetTransform) {
        c->CancelSkill2();
        Go(c->stateAIIdle.get());
    }
    if (c->inputSkill2State == Skill2State::BUFF) {
        if (HitPending()) {
            c->CancelSkill2();
            Go(c->stateAIHit.get());
        }
    } else if (win && HitPending()) {
        c->inputHit = NewHit();  // a fired charged skill shrugs hits off
    }
}

void StateAI_Skill2::Exit() {
    InputEnemyCtrlV3* c = ctrl();
    c->inputLaunchSkill = false;
    c->inputSkill2State = Skill2State::NONE;
    c->inputSkill3 = false;
    // The target may be absent, so its flag is cleared only when it exists.
    if (c->targetInputCtrl) c->targetInputCtrl->inputTargetSkill2 = false;
    c->inputRotation = RotationType::AUTO;
}
