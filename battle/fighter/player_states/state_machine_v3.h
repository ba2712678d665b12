#pragma once
// The player's fighter machine: the current state, changed without a guard against re-entry.
#include "engine/core/object.h"

class InputControllerV3;
class StateV3;

class StateMachineV3 {
public:
    explicit StateMachineV3(InputControllerV3* inputCtrl);

    // Enters initState without leaving a previous one.
    void Initialize(StateV3* initState);
    // Exit of the current state, then Enter of newState (also when it is the current one).
    void ChangeState(StateV3* newState);
    void Pause();
    void Play();

    StateV3* CurrentState() const { return current_; }

    ae::Ref<InputControllerV3> inputCtrl;
    bool ready = false;

private:
    StateV3* current_ = nullptr;
};
