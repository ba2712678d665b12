/*
 * Starts the dash on entry and cleans up in Exit, whether a hit or the dash's end caused it. A
 * pending hit wins over a border reached in the same frame.
 */
#include "battle/fighter/player_states/state_flash.h"

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/player_states/state_hit.h"

void StateFlash::Enter() { ctrl().LaunchFlash(); }

void StateFlash::LogicUpdate() {
    InputControllerV3& c = ctrl();
    if (HitPending()) {
        ChangeState(c.stateHit.get());
        return;
    }
    if (c.CheckCollisionBorder()) c.EndFlash();
}

void StateFlash::Exit() {
    InputControllerV3& c = ctrl();
    c.AutoRotationSmooth();
    c.EndFlashEff();
}
