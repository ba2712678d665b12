/*
 * Keeps the fighter in its knock-back, relaunching it for each further hit and turning its
 * direction at borders. The update never leaves the state by itself; ComputeEndHit picks what
 * follows from one roll, the alert zone and whether the fighter had been moving.
 */
#include "battle/fighter/ai_states/state_ai_hit.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_idle.h"
#include "battle/fighter/ai_states/state_ai_move.h"
#include "battle/fighter/ai_states/state_ai_skill2.h"
#include "battle/fighter/ai_states/state_ai_skill3.h"

void StateAI_Hit::Enter() { ctrl()->LaunchHit(); }

void StateAI_Hit::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    if (HitPending()) LaunchNextHit();
    // The knock-back bounces off a sensed border, one axis per update.
    HitInfo* h = c->currentHitInfo.get();
    if (!h) return;
    // The sign tests flip the direction only while it points into the border; without them a
    // fighter still touching it would flip back on the next update.
    if ((c->inputBorderLeft && h->director.x < 0) || (c->inputBorderRight && h->director.x > 0))
        h->director.x = -h->director.x;
    else if ((c->inputBorderTop && h->director.y > 0) || (c->inputBorderBot && h->director.y < 0))
        h->director.y = -h->director.y;
}

void StateAI_Hit::LaunchNextHit() { ctrl()->LaunchHit(); }

// Drops the attack and skill notices that are still set, so the next state does not answer them,
// and clears lastMove so that it counts for one stay only.
void StateAI_Hit::Exit() {
    InputEnemyCtrlV3* c = ctrl();
    c->inputTargetAttack = false;
    c->inputTargetSkill1 = false;
    c->inputTargetSkill2 = false;
    c->inputTargetSkill3 = false;
    lastMove = false;
}

void StateAI_Hit::ComputeEndHit() {
    InputEnemyCtrlV3* c = ctrl();
    if (c->training) {
        Go(c->stateAIIdle.get());
        return;
    }
    float r = Roll();
    // The switch below reuses this roll. For a fighter who had been moving, only 0.666 and up gets
    // there, which means idle in every zone, except that 0.666 to 0.7 charges in the default case.
    if (r < 0.666f && lastMove) {
        Go(c->stateAIMove.get());
        return;
    }
    switch (Zone()) {
        case InputEnemyCtrlV3::kZoneDanger:
            Go(r < 0.5f ? static_cast<StateAIV3*>(c->stateAIMove.get()) : c->stateAIIdle.get());
            break;
        case InputEnemyCtrlV3::kZoneWarning:
            if (r < 0.4f)
                Go(c->stateAIMove.get());
            else if (r < 0.6f)
                GoBuff(BuffKiPurpose::Idle);
            else
                Go(c->stateAIIdle.get());
            break;
        default:
            // Skill 3 is preferred to skill 2, and a failed target check goes idle instead of
            // trying the other skill. With neither available, below 0.2 charges for skill 2 and
            // 0.2 to 0.3 for skill 3.
            if (r < 0.3f) {
                if (c->CheckSkill3())
                    Go(c->CheckTargetToSkill3() ? static_cast<StateAIV3*>(c->stateAISkill3.get())
                                                : c->stateAIIdle.get());
                else if (c->CheckSkill2())
                    Go(c->CheckTargetToSkill2() ? static_cast<StateAIV3*>(c->stateAISkill2.get())
                                                : c->stateAIIdle.get());
                else
                    GoBuff(r < 0.2f ? BuffKiPurpose::Skill2 : BuffKiPurpose::Skill3);
            } else if (r < 0.5f) {
                Go(c->stateAIMove.get());
            } else if (r < 0.7f) {
                GoBuff(BuffKiPurpose::Idle);
            } else {
                Go(c->stateAIIdle.get());
            }
            break;
    }
}
