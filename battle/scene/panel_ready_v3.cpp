/*
 * Starts the count-in coroutine on enabling and ends it by starting the fight, skipping the
 * banner, sound or battle manager if absent.
 */
#include "battle/scene/panel_ready_v3.h"

#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"

void PanelReadyV3::OnEnable() { StartCoroutine(CountIn()); }

ae::Routine PanelReadyV3::CountIn() {
    co_await ae::Wait(kFirstWait);
    if (graphichCtrl) graphichCtrl->Play();
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayReadySound();
    co_await ae::Wait(kBannerWait);
    if (GPV3::Instance) GPV3::Instance->PlayGame();
    gameObject()->SetActive(false);
}
