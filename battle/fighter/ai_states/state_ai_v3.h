#pragma once
// One state of the computer opponent's decision machine; every operation is empty in the base.
#include "battle/fighter/buff_ki_purpose.h"

class InputEnemyCtrlV3;
class StateMachineAIV3;

class StateAIV3 {
public:
    explicit StateAIV3(StateMachineAIV3* stateMachine) : stateMachine(stateMachine) {}
    virtual ~StateAIV3() = default;
    StateAIV3(const StateAIV3&) = delete;
    StateAIV3& operator=(const StateAIV3&) = delete;

    virtual void Enter() {}
    virtual void HandleInput() {}
    virtual void LogicUpdate() {}
    virtual void PhysicsUpdate() {}
    virtual void Exit() {}
    // Copies this state's columns of the controller's tuning row.
    virtual void SetAILevel() {}
    virtual void HandleNegativeInput() {}
    virtual void HandlePositiveInput() {}
    // The reaction to a threat.
    virtual void ComputeNegativeOutput() {}
    // The initiative.
    virtual void ComputePositiveOutput() {}
    virtual void Pause() {}
    virtual void Play() {}

    StateMachineAIV3* stateMachine;
    bool ready = false;

protected:
    InputEnemyCtrlV3* ctrl() const;
    // Changes the machine to s (exit of the current state, then entry of s).
    void Go(StateAIV3* s) const;
    // Sets the charge's purpose, then goes to the charging state.
    void GoBuff(BuffKiPurpose purpose) const;
    // A fresh uniform draw in [0, 1] for one decision.
    static float Roll();
    static float Dt();
    bool HitPending() const;
    int Zone() const;
};
