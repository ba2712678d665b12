#pragma once
// The battle HUD switchboard. Only the members the fighters call are here so far.
#include "engine/core/world.h"

class GPUICtrl : public ae::Behaviour {
public:
    inline static ae::Ref<GPUICtrl> Instance;

    void Awake() override { Instance = this; }

    void ShowTopBar();
    void HideTopBar();
    void ShowBtns();
    void HideBtns();
};
