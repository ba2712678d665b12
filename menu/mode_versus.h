#pragma once
// The versus picking view (node "ModeVersus"). Stands in with the picks the versus launch reads
// until the view is built: both sides random.
#include "engine/core/world.h"

class ModeVersus : public ae::Behaviour {
public:
    inline static ae::Ref<ModeVersus> Instance;
    int playerHeroId = -1;  // -1: the random choice
    int comHeroId = -1;
    bool playerTrial = false;
    bool comTrial = false;

    void Awake() override { Instance = this; }
};
