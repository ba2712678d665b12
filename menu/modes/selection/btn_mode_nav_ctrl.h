#pragma once
// One tab of the mode selection screen.
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class BtnModeNavCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> selectedObj;
    ae::Ref<ae::UILabel> label;  // may be absent
    ae::Ref<ae::GameObject> onImg;
    ae::Ref<ae::GameObject> offImg;
    int btnId = 0;  // the GameMode value this tab selects

    void OnSelected();
    void ShowSelected();
    void HideSelected();
};
