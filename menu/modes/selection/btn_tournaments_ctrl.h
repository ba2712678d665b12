#pragma once
// A tournament button whose marker (its second child) shows while no tournament is in progress.
#include "engine/core/world.h"

class BtnTournamentsCtrl : public ae::Behaviour {
public:
    void OnEnable() override { Init(); }
    void Init();
};
