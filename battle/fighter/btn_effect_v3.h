#pragma once
// A Ki-gated battle button. Only what the player's controller needs is here so far (it shows and
// hides the transform button through its scene object); the HUD work completes the class.
#include "engine/core/world.h"

class BtnEffectV3 : public ae::Behaviour {
public:
    bool btnStatus = true;
    float kiThreshold = 0;
};
