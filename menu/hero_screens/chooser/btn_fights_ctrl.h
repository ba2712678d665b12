#pragma once
// The chooser's fight buttons: of its first three children (story, tournament, training), shows
// the current mode's one each time it is enabled.
#include "engine/core/world.h"

class BtnFightsCtrl : public ae::Behaviour {
public:
    void OnEnable() override;
};
