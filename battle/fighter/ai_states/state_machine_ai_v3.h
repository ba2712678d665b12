#pragma once
// The computer opponent's decision machine: the current state, changed without a guard against
// re-entry.
#include "engine/core/object.h"

class InputEnemyCtrlV3;
class StateAIV3;

class StateMachineAIV3 {
public:
    explicit StateMachineAIV3(InputEnemyCtrlV3* inputCtrl);

    // Enters state without leaving a previous one.
    void Initialize(StateAIV3* state);
    // Exit of the current state, then entry of state (also when it is the current one). An entry
    // may change the state again; the latest change stands.
    void ChangeState(StateAIV3* state);
    void Pause();
    void Play();

    StateAIV3* CurrentState() const { return current_; }

    ae::Ref<InputEnemyCtrlV3> inputCtrl;
    // The controller runs the current state each frame only while it is set.
    bool ready = false;
    bool allowAttackCombo = false;
    bool skill1ToMove = false;

private:
    StateAIV3* current_ = nullptr;
};
