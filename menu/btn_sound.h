#pragma once
// The sound switch of the settings panel; it drives the menu's and the battle's audio, whichever
// exists.
#include "engine/core/world.h"

class BtnSound : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> imgOn;
    ae::Ref<ae::GameObject> imgOff;
    bool sound = true;

    void Init();
    void ShowOn();
    void ShowOff();
    void Togglesound();
    void Playsound();
    void Stopsound();
};
