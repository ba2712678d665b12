#include "battle/scene/gp_v3.h"

#include "battle/fighter/camera_ctrl.h"

void GPV3::EndGame(bool /*isWin*/) {}

void GPV3::FocusMe(ae::Transform* trans) {
    if (cameraCtrl) cameraCtrl->FocusMe(trans);
}

void GPV3::EndFocusMe(ae::Transform* trans) {
    if (cameraCtrl) cameraCtrl->EndFocusMe(trans);
}

void GPV3::FocusMeAtEndgame(ae::Transform* trans) {
    if (cameraCtrl) cameraCtrl->FocusMeAtEndGame(trans);
}

void GPV3::EndFocusMeAtEndGame(ae::Transform* trans) {
    if (cameraCtrl) cameraCtrl->EndFocusMeAtEndGame(trans);
}

void GPV3::LaunchEndLandingEff(ae::Transform* /*targetTrans*/) {}

void GPV3::PlayTransformEff(ae::Transform* /*targetTrans*/, float /*rotation*/, bool /*flip*/) {}
