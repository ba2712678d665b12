#pragma once
// A settings switch's two looks; BtnSound and BtnMusic are its kinds.
#include "engine/core/world.h"

class BtnSwitch : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> imgOn;
    ae::Ref<ae::GameObject> imgOff;

    void ShowOn() { Show(true); }
    void ShowOff() { Show(false); }

private:
    void Show(bool on) {
        if (imgOn) imgOn->SetActive(on);
        if (imgOff) imgOff->SetActive(!on);
    }
};
