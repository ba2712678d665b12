#pragma once
// The music switch of the settings panel; it drives the menu's and the battle's audio, whichever
// exists.
#include "engine/core/world.h"

class BtnMusic : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> imgOn;
    ae::Ref<ae::GameObject> imgOff;
    bool music = true;

    void Init();
    void ShowOn();
    void ShowOff();
    void ToggleMusic();
    void PlayMusic();
    void StopMusic();
};
