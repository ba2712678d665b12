/*
 * Fires one shot on entry, then more at cooldown intervals until the drawn end time. Rotation is
 * switched to AUTO_SKILL for the burst and restored by Exit on every way out.
 */
#include "battle/fighter/ai_states/state_ai_skill1.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_hit.h"
#include "battle/fighter/ai_states/state_ai_idle.h"

void StateAI_Skill1::Enter() {
    InputEnemyCtrlV3* c = ctrl();
    c->inputRotation = RotationType::AUTO_SKILL;
    counter = 1;
    skill1Timer = 0;
    RandomSkill1Counter();
    c->LaunchSkill1();
}

void StateAI_Skill1::RandomSkill1Counter() {
    // One draw splits into 75% single, 15% double and 10% triple bursts.
    float r = Roll();
    if (r < 0.75f) {
        maxSkill = 1;
        skill1EndTime = 0.3f;
    } else if (r < 0.9f) {
        maxSkill = 2;
        skill1EndTime = 0.6f;
    } else {
        maxSkill = 3;
        skill1EndTime = 0.9f;
    }
}

void StateAI_Skill1::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    skill1Timer += Dt();
    if (HitPending())
        Go(c->stateAIHit.get());
    else if (c->inputTargetTransform || skill1Timer >= skill1EndTime)
        Go(c->stateAIIdle.get());
    else if (skill1Timer > skill1Cooldown * static_cast<float>(counter) && counter <= maxSkill)
        LaunchNextSkill1();
}

void StateAI_Skill1::LaunchNextSkill1() {
    InputEnemyCtrlV3* c = ctrl();
    // A failed check ends the burst early.
    if (c->CheckSkill1() && c->CheckTargetToSkill1()) {
        ++counter;
        c->LaunchSkill1();
    } else {
        Go(c->stateAIIdle.get());
    }
}

void StateAI_Skill1::Exit() { ctrl()->inputRotation = RotationType::AUTO; }
