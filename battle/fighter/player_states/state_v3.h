#pragma once
// One state of the player's fighter machine; every operation is empty in the base. The helpers
// read the controller's blackboard: an action test is its button flag with its gates.
class InputControllerV3;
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

protected:
    InputControllerV3& ctrl() const;
    void ChangeState(StateV3* next);
    // Still the machine's current state (an operation it called may have changed state).
    bool Current() const;

    bool HitPending() const;
    bool WantsTransform() const;  // T
    bool WantsFlash() const;      // F
    bool WantsSkill1() const;     // S1
    bool WantsSkill2() const;     // S2
    bool WantsSkill3() const;     // S3
    bool WantsAttack() const;     // A
    bool WantsMove() const;       // M: pushing down on the ground is no movement

    // The shared head of the idle, movement, buff and attack lists: transformer, hit (when
    // withHit), defense, flash, skill 1, skill 2, skill 3, the first that holds; nullptr when none.
    StateV3* ActionChoice(bool withHit) const;
};
