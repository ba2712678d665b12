#pragma once
// The sound switch of the settings panel; it drives the menu's and the battle's audio, whichever
// exists.
#include "menu/shell/btn_switch.h"

class BtnSound : public BtnSwitch {
public:
    bool sound = true;

    void Init();
    void Togglesound();
    void Playsound();
    void Stopsound();
};
