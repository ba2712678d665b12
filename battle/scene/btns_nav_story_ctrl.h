#pragma once
// The story navigation under the win panel: when shown, its next button is shown and the map
// button reads "Map".
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class BtnsNavStoryCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> btnNext;
    ae::Ref<ae::UILabel> txtMap;

    void OnEnable() override;
};
