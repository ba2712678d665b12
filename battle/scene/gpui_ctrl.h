#pragma once
// The battle HUD switchboard. Only the members the fighters call are here so far.
#include "engine/camera/camera.h"
#include "engine/core/world.h"

class GPUICtrl : public ae::Behaviour {
public:
    inline static ae::Ref<GPUICtrl> Instance;

    void Awake() override { Instance = this; }

    // The camera that draws the on-screen controls (joystick and buttons).
    ae::Ref<ae::Camera> btnCamera;

    void ShowBtns();  // controls drawn in front (depth 10)
    void HideBtns();  // controls drawn behind, out of sight (depth -100)
    void ShowTopBar();
    void HideTopBar();
};
