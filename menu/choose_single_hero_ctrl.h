#pragma once
// The single-hero chooser (node "ChooseSingleHero"). Stands in with the selection the menu
// manager reads until the chooser is built.
#include "engine/core/world.h"

class ChooseSingleHeroCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<ChooseSingleHeroCtrl> Instance;
    int selectedHeroId = 0;

    void Awake() override { Instance = this; }
};
