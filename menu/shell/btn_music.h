#pragma once
// The music switch of the settings panel; it drives the menu's and the battle's audio, whichever
// exists.
#include "menu/shell/btn_switch.h"

class BtnMusic : public BtnSwitch {
public:
    bool music = true;

    void Init();
    void ToggleMusic();
    void PlayMusic();
    void StopMusic();
};
