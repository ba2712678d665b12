#pragma once
// The overlay over an ended tournament, with its win look and its loss look.
#include "engine/core/world.h"

class PanelDisableCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> winObj;
    ae::Ref<ae::GameObject> lossObj;

    void ShowWin() { Show(true); }
    void ShowLoss() { Show(false); }

private:
    void Show(bool won) {
        if (winObj) winObj->SetActive(won);
        if (lossObj) lossObj->SetActive(!won);
    }
};
