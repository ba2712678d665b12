/*
 * Restarts the knock-back for each pending hit and mirrors its direction at borders.
 */
#include "battle/fighter/player_states/state_hit.h"

#include "battle/fighter/input_controller_v3.h"

void StateHit::Enter() { ctrl().LaunchHit(); }

void StateHit::LaunchNextHit() { ctrl().LaunchHit(); }

void StateHit::LogicUpdate() {
    InputControllerV3& c = ctrl();
    if (HitPending()) {
        c.LaunchHit();
        if (!Current()) return;  // knocked out
    }
    if (!c.currentHitInfo) return;
    // A reference, so the turn changes the running hit: (-0.8, 0.6) at the left border becomes
    // (0.8, 0.6), which that border no longer turns.
    ae::Vec2& d = c.currentHitInfo->director;
    // At most one component turns per frame.
    if ((c.inputBorderLeft && d.x < 0) || (c.inputBorderRight && d.x > 0))
        d.x = -d.x;
    else if ((c.inputBorderTop && d.y > 0) || (c.inputBorderBot && d.y < 0))
        d.y = -d.y;
}
