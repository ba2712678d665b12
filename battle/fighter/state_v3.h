#pragma once
// One state of the player's fighter machine; every operation is empty in the base.
class StateMachineV3;

class StateV3 {
public:
    explicit StateV3(StateMachineV3* stateMachine) : stateMachine(stateMachine) {}
    virtual ~StateV3() = default;
    StateV3(const StateV3&) = delete;
    StateV3& operator=(const StateV3&) = delete;

    virtual void Enter() {}
    virtual void HandleInput() {}
    virtual void LogicUpdate() {}
    virtual void PhysicsUpdate() {}
    virtual void Exit() {}
    virtual void Pause() {}
    virtual void Play() {}

    StateMachineV3* stateMachine;
    bool ready = false;
};
