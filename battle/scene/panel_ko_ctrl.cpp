/*
 * Runs the knock-out sequence as a coroutine whose handle PlayKO keeps for cancelling it.
 */
#include "battle/scene/panel_ko_ctrl.h"

#include "battle/scene/gp_sound_ctrl.h"

void PanelKOCtrl::PlayKO(bool isWin) {
    // Without this stop two runs would overlap, and the older could hide the panel too early.
    sequence_.Stop();
    sequence_ = StartCoroutine(KnockOut(isWin));
}

ae::Routine PanelKOCtrl::KnockOut(bool isWin) {
    co_await ae::Wait(kFirstWait);
    if (graphichCtrl) graphichCtrl->Play();
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayKOSound();
    co_await ae::Wait(kJingleWait);
    if (GPSoundCtrl::Instance) {
        if (isWin)
            GPSoundCtrl::Instance->PlayWinSound();
        else
            GPSoundCtrl::Instance->PlayLossSound();
    }
    co_await ae::Wait(kHideWait);
    gameObject()->SetActive(false);
}
