#pragma once
// The more-games button: opens the services hub's more-games link when there is a hub.
#include "engine/core/world.h"

class BtnMoreGameCtrl : public ae::Behaviour {
public:
    void OnClick();
};
