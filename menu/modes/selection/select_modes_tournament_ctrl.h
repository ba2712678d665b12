#pragma once
// The tournament content's enter buttons: continue the tournament in progress, or enter a new one.
#include "engine/core/world.h"

class SelectModesTournametCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> btnEnterTournament;
    ae::Ref<ae::GameObject> btnEnterNewTournament;

    void OnEnable() override { Init(); }
    void Init();
};
