/*
 * Turns the controller's input flags and gates into yes-or-no tests and ranks them into one next
 * state. Concrete states call these helpers from their updates and pass the result to ChangeState,
 * which goes through the machine they share.
 */
#include "battle/fighter/player_states/state_v3.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/player_states/state_defense.h"
#include "battle/fighter/player_states/state_flash.h"
#include "battle/fighter/player_states/state_hit.h"
#include "battle/fighter/player_states/state_machine_v3.h"
#include "battle/fighter/player_states/state_skill1.h"
#include "battle/fighter/player_states/state_skill2.h"
#include "battle/fighter/player_states/state_skill3.h"
#include "battle/fighter/player_states/state_transformer.h"

// Dereferences without a test, so the machine and its controller must exist before a state runs.
InputControllerV3& StateV3::ctrl() const { return *stateMachine->inputCtrl; }

void StateV3::ChangeState(StateV3* next) { stateMachine->ChangeState(next); }

bool StateV3::Current() const { return stateMachine->CurrentState() == this; }

bool StateV3::HitPending() const { return ctrl().inputHit && ctrl().inputHit->pending(); }

bool StateV3::WantsTransform() const {
    const InputControllerV3& c = ctrl();
    // The button comes first, so the gate checks run just for a pressed button.
    return c.inputBtnTransform && c.inputCanTransform && c.CheckTargetToTransformer() && c.CheckTransformer();
}

bool StateV3::WantsFlash() const { return ctrl().inputBtnFlash && ctrl().CheckFlash(); }

bool StateV3::WantsSkill1() const {
    const InputControllerV3& c = ctrl();
    return c.inputBtnSkill1 && c.CheckTargetToSkill1() && c.CheckSkill1();
}

bool StateV3::WantsSkill2() const {
    const InputControllerV3& c = ctrl();
    return c.inputBtnSkill2 && c.CheckTargetToSkill2() && c.CheckSkill2();
}

bool StateV3::WantsSkill3() const {
    const InputControllerV3& c = ctrl();
    return c.inputBtnSkill3 && c.CheckTargetToSkill3() && c.CheckSkill3();
}

// Unlike the skills, an attack has a target gate but no second check of its own.
bool StateV3::WantsAttack() const { return ctrl().inputBtnAttack && ctrl().CheckTargetToAttack(); }

bool StateV3::WantsMove() const {
    const InputControllerV3& c = ctrl();
    // On the ground (0, -1) is no movement, but (0.2, -1) is, because a sideways push counts
    // alone; in the air (0, -1) counts too.
    return c.inputBtnMove.x != 0 || c.inputBtnMove.y > 0 || (c.inputBtnMove.y < 0 && !c.inputGround);
}

StateV3* StateV3::ActionChoice(bool withHit) const {
    InputControllerV3& c = ctrl();
    if (WantsTransform()) return c.stateTransformer.get();
    // With a hit pending and defense held, the hit wins; with withHit false the same frame gives
    // defense. A transformation outranks both.
    if (withHit && HitPending()) return c.stateHit.get();
    if (c.inputBtnDefense) return c.stateDefense.get();
    if (WantsFlash()) return c.stateFlash.get();
    if (WantsSkill1()) return c.stateSkill1.get();
    if (WantsSkill2()) return c.stateSkill2.get();
    if (WantsSkill3()) return c.stateSkill3.get();
    return nullptr;
}
