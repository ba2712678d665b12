#pragma once
// The coins a won Versus battle pays at the chosen difficulty, read each time it is shown.
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class RewardVersusCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UILabel> coinTxt;

    void OnEnable() override;
};
