#pragma once
// The header line that counts the unlocked heroes: "unlocked: 9/46". It counts again each time
// it is enabled and after every unlock; before the game state is loaded it is left alone.
#include "engine/core/world.h"

class HeroesHeaderCtrl : public ae::Behaviour {
public:
    void OnEnable() override { UpdateStatus(); }
    void UpdateStatus();
};
