#pragma once
// The battle camera. Only the members the fighters call are here so far.
#include "engine/camera/camera_rig.h"
#include "engine/camera/camera_shake.h"
#include "engine/core/world.h"

class CameraCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<CameraCtrl> Instance;

    void Awake() override { Instance = this; }

    // Rig of the main camera; carries the shake component.
    ae::Ref<ae::CameraRig> mainRig;

    void FocusMe(ae::Transform* trans);
    void EndFocusMe(ae::Transform* trans);
    void FocusMeAtEndGame(ae::Transform* trans);
    void EndFocusMeAtEndGame(ae::Transform* trans);
    void CameraShakeHit();
    void CameraShakeTransform();
};
