#include "battle/fighter/camera_ctrl.h"

void CameraCtrl::FocusMe(ae::Transform*) {}
void CameraCtrl::EndFocusMe(ae::Transform*) {}
void CameraCtrl::FocusMeAtEndGame(ae::Transform*) {}
void CameraCtrl::EndFocusMeAtEndGame(ae::Transform*) {}

void CameraCtrl::CameraShakeHit() {
    if (!mainRig) return;
    if (auto* shake = mainRig->gameObject()->GetComponent<ae::CameraShake>()) shake->Shake("AttackHit");
}

void CameraCtrl::CameraShakeTransform() {}
