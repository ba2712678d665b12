/*
 * Gains Ki while waiting and turns timers, random rolls and the alert zone into the next state.
 * Each update settles a pending hit first, then answers skill notices, then the player's nearness,
 * and takes the initiative when idleTimer runs out. Most choices compare one roll with rising
 * limits, so the chance of a branch is the gap between its limit and the one before. In training
 * the fighter keeps its pose, its Ki gain and its reaction to hits, but decides nothing.
 */
#include "battle/fighter/ai_states/state_ai_idle.h"

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/ai_states/state_ai_attack.h"
#include "battle/fighter/ai_states/state_ai_defense.h"
#include "battle/fighter/ai_states/state_ai_flash.h"
#include "battle/fighter/ai_states/state_ai_hit.h"
#include "battle/fighter/ai_states/state_ai_idle_defense.h"
#include "battle/fighter/ai_states/state_ai_move.h"
#include "battle/fighter/ai_states/state_ai_skill1.h"
#include "battle/fighter/ai_states/state_ai_skill2.h"
#include "battle/fighter/ai_states/state_ai_skill3.h"
#include "battle/fighter/ai_states/state_ai_transform.h"

void StateAI_Idle::Enter() {
    InputEnemyCtrlV3* c = ctrl();
    warningTimer = dangerousTimer = 0;
    warningResponse = dangerousResponse = false;
    idleTimer = 0;
    if (c->inputGround) {
        isOnGround = true;
        c->LaunchIdleOnGround();
    } else {
        isOnGround = false;
        c->LaunchIdle();
    }
    c->SetIdleKiTime();
    // Stands before the begin test, so training does not use up the opening choice.
    if (c->training) return;
    if (begin) {
        // Cleared before the choice, which may leave this state, so that later entries take the
        // ordinary path.
        begin = false;
        ComputeBeginOutput();
        return;
    }
    // Every other later entry may start a charge.
    if (!canBuff) {
        // canBuff starts true, so the first entry after the opening rolls for a charge and the one
        // after that only re-arms the flag.
        canBuff = true;
        return;
    }
    canBuff = false;
    float r = Roll();
    int zone = Zone();
    // The chance is 30% in the far zone and 25% in the warning zone; in the danger zone no charge
    // starts here.
    if ((zone == InputEnemyCtrlV3::kZoneFar && r < 0.3f) || (zone == InputEnemyCtrlV3::kZoneWarning && r < 0.25f))
        GoBuff(BuffKiPurpose::Idle);
}

void StateAI_Idle::ComputeBeginOutput() {
    InputEnemyCtrlV3* c = ctrl();
    float r = Roll();
    // With the default transformChange of 0.35: below it charges for the transformation, up to
    // 0.45 tries a dash, up to 0.6 moves, up to 0.8 uses skill 2, and the rest stays idle. A
    // transformChange of 0.45 or more leaves no room for the dash.
    if (r < transformChange) {
        GoBuff(BuffKiPurpose::Transform);
    } else if (r < 0.6f) {
        if (r < 0.45f && c->CheckFlash())
            Go(c->stateAIFlash.get());
        else
            Go(c->stateAIMove.get());
    } else if (r < 0.8f) {
        Go(c->stateAISkill2.get());
    }
}

void StateAI_Idle::HandleInput() {
    InputEnemyCtrlV3* c = ctrl();
    // Compares with the remembered pose, so an idle animation is launched only when ground contact
    // changes, not on every update.
    if (c->inputGround && !isOnGround) {
        isOnGround = true;
        c->LaunchIdleOnGround();
    } else if (!c->inputGround && isOnGround) {
        isOnGround = false;
        c->LaunchIdle();
    }
}

void StateAI_Idle::LogicUpdate() {
    InputEnemyCtrlV3* c = ctrl();
    idleTimer += Dt();
    c->BuffKi();
    if (HitPending()) {
        Go(c->stateAIHit.get());
        return;
    }
    // The reaction timers stand still here while idleTimer runs on, so the first update after the
    // pause may take the initiative at once.
    if (c->training || c->inputTargetTransform) return;
    // The three decisions run in turn even when an earlier one changed the state.
    ComputeNegativeOutput();
    ComputeNegativeMeleeOutput();
    if (idleTimer > idleTime) {
        // Reset before deciding, because the decision may choose nothing; the next attempt then
        // waits a full idleTime.
        idleTimer = 0;
        ComputePositiveOutput();
    }
}

void StateAI_Idle::SetAILevel() {
    const EntityAIHeroLevel* row = ctrl()->aiHeroLvl;
    // Without a level row the defaults from the header stay in force.
    if (!row) return;
    idleTime = row->idleTime;
    transformChange = row->transformChange;
    warningResponseTime = row->warningResponseTime;
    dangerousResponseTime = row->dangerousResponseTime;
    warningCooldown = row->warningCooldown;
    dangerousCooldown = row->dangerousCooldown;
    defenseSkill1Change = row->defenseSkill1Change;
    defenseSkill2Change = row->defenseSkill2Change;
    defenseSkill3Change = row->defenseSkill3Change;
    warningAttackChange = row->warningAttackChange;
    dangerousAttackChange = row->dangerousAttackChange;
    dangerousDefenseChange = row->dangerousDefenseChange;
}

void StateAI_Idle::ComputeNegativeOutput() {
    InputEnemyCtrlV3* c = ctrl();
    bool* flag = nullptr;
    float p = 0;
    // One notice is handled per update, the lowest numbered skill first; the others stay set for
    // later updates.
    if (c->inputTargetSkill1) {
        flag = &c->inputTargetSkill1;
        p = defenseSkill1Change;
    } else if (c->inputTargetSkill2) {
        flag = &c->inputTargetSkill2;
        p = defenseSkill2Change;
    } else if (c->inputTargetSkill3) {
        flag = &c->inputTargetSkill3;
        p = defenseSkill3Change;
    }
    if (!flag) return;
    if (Roll() < p)
        Go(c->stateAIDefense.get());  // its entry consumes the notices
    else
        *flag = false;
}

void StateAI_Idle::ComputeNegativeMeleeOutput() {
    InputEnemyCtrlV3* c = ctrl();
    int zone = Zone();
    if (zone == InputEnemyCtrlV3::kZoneWarning) {
        warningTimer += Dt();
        // The flag allows one roll per cycle. By default a player who stays in this zone is
        // answered after 0.4 s, and the cycle restarts after 0.8 s, so a fighter who declined gets
        // another chance.
        if (!warningResponse && warningTimer > warningResponseTime) {
            warningResponse = true;
            float r = Roll();
            if (r < warningAttackChange) {
                // Here the dash share is 0.1 of the default 0.3; a roll of 0.05 with CheckFlash
                // refusing still moves.
                if (r < kWarningFlash && c->CheckFlash())
                    Go(c->stateAIFlash.get());
                else
                    Go(c->stateAIMove.get());
                return;
            }
        }
        if (warningTimer > warningCooldown) {
            warningTimer = 0;
            warningResponse = false;
        }
    } else if (zone == InputEnemyCtrlV3::kZoneDanger) {
        dangerousTimer += Dt();
        if (!dangerousResponse && dangerousTimer > dangerousResponseTime) {
            dangerousResponse = true;
            float r = Roll();
            // Unlike the same reaction during a charge, a roll of dangerousDefenseChange or more
            // (0.7 by default) stays in this state, and the cooldown below then opens the next
            // cycle.
            if (r < dangerousAttackChange) {
                Go(c->stateAIMove.get());
                return;
            }
            if (r < dangerousDefenseChange) {
                Go(c->stateAIIdleDefense.get());
                return;
            }
        }
        if (dangerousTimer > dangerousCooldown) {
            dangerousTimer = 0;
            dangerousResponse = false;
        }
    }
}

void StateAI_Idle::ComputePositiveOutput() {
    switch (Zone()) {
        case InputEnemyCtrlV3::kZoneFar: PositiveFar(); break;
        case InputEnemyCtrlV3::kZoneWarning: PositiveWarning(); break;
        // Any zone other than far or warning is treated as danger.
        default: PositiveDanger(); break;
    }
}

void StateAI_Idle::PositiveFar() {
    InputEnemyCtrlV3* c = ctrl();
    float r = Roll();
    if (c->inputCanTransform && r < transformChange) {
        if (c->CheckTransformer())
            Go(c->stateAITransform.get());
        else
            GoBuff(BuffKiPurpose::Transform);
        return;
    }
    // A fresh roll is needed: when transforming was possible, the first one is known to be at
    // least transformChange. With 0.35, reusing it would shrink the 50% share of moving to 0.15 /
    // 0.65, about 23%.
    r = Roll();
    if (r < 0.5f) {
        Go(c->stateAIMove.get());
    } else if (r < 0.7f) {
        // Lacking the skill starts a charge for it. Having it while the target check fails does
        // nothing, so the fighter waits for the next idleTime; skills 2 and 3 work alike.
        if (!c->CheckSkill1())
            GoBuff(BuffKiPurpose::Skill1);
        else if (c->CheckTargetToSkill1())
            Go(c->stateAISkill1.get());
    } else if (r < 0.85f) {
        if (!c->CheckSkill2())
            GoBuff(BuffKiPurpose::Skill2);
        else if (c->CheckTargetToSkill2())
            Go(c->stateAISkill2.get());
    } else {
        if (!c->CheckSkill3())
            GoBuff(BuffKiPurpose::Skill3);
        else if (c->CheckTargetToSkill3())
            Go(c->stateAISkill3.get());
    }
}

void StateAI_Idle::PositiveWarning() {
    InputEnemyCtrlV3* c = ctrl();
    float r = Roll();
    // Transforming is a little less likely than in the far zone: 0.35 - 0.05 = 0.30 by default.
    if (c->inputCanTransform && r < transformChange - 0.05f) {
        if (!c->CheckTransformer())
            GoBuff(BuffKiPurpose::Transform);
        else if (c->CheckTargetToTransformer())
            Go(c->stateAITransform.get());
        else
            Go(this);
        return;
    }
    r = Roll();
    if (r < 0.55f) {
        // When the target check fails nothing is chosen, and the fighter idles until the next
        // decision.
        if (c->CheckTargetToAttack()) Go(c->stateAIAttack.get());
    } else if (r < 0.7f) {
        // Skill 1 differs from the two below: a failed target check also leads to a charge, which
        // then aims only 10 Ki higher because CheckSkill1 passes.
        if (c->CheckSkill1() && c->CheckTargetToSkill1())
            Go(c->stateAISkill1.get());
        else
            GoBuff(BuffKiPurpose::Skill1);
    } else if (r < 0.85f) {
        if (!c->CheckSkill2())
            GoBuff(BuffKiPurpose::Skill2);
        else if (c->CheckTargetToSkill2())
            Go(c->stateAISkill2.get());
        else
            Go(this);
    } else {
        if (!c->CheckSkill3())
            GoBuff(BuffKiPurpose::Skill3);
        else if (c->CheckTargetToSkill3())
            Go(c->stateAISkill3.get());
        else
            Go(this);
    }
}

void StateAI_Idle::PositiveDanger() {
    InputEnemyCtrlV3* c = ctrl();
    float r = Roll();
    // At this range there are no skills or charges: 45% go to the idle defense, 40% attack if the
    // target check passes, and the remaining 15% wait.
    if (r < 0.45f) {
        Go(c->stateAIIdleDefense.get());
    } else if (r < 0.85f) {
        if (c->CheckTargetToAttack()) Go(c->stateAIAttack.get());
    }
}
