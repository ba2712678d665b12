/*
 * Runs the ultimate and marks it on the target's controller for as long as the state lasts.
 * Pending hits are replaced by a new hit object on update, in every phase of the skill.
 */
#include "battle/fighter/ai_states/state_ai_skill3.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_idle.h"

void StateAI_Skill3::Enter() {
    InputEnemyCtrlV3* c = ctrl();
    c->inputRotation = RotationType::AUTO_SKILL;
    c->LaunchSkill3();
    // StateAI_Move reads this flag on its own controller and holds back dashes and attacks; Exit
    // must lower it again.
    if (c->targetInputCtrl) c->targetInputCtrl->inputTargetOnSkill3 = true;
}

void StateAI_Skill3::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    if (c->inputTargetTransform) {
        c->CancelSkill3();
        Go(c->stateAIIdle.get());
    }
    if (HitPending()) c->inputHit = NewHit();
}

void StateAI_Skill3::Exit() {
    InputEnemyCtrlV3* c = ctrl();
    c->inputLaunchSkill = false;
    c->inputSkill2State = Skill2State::NONE;
    c->inputSkill3 = false;
    if (InputControllerV3* t = c->targetInputCtrl.get()) {
        t->inputTargetOnSkill3 = false;
        t->inputTargetSkill2 = false;
    }
    c->inputRotation = RotationType::AUTO;
}
