#pragma once
// Gives its object a scale chosen by the screen's aspect ratio, so panels fit wide and narrow
// screens: the first threshold the aspect exceeds picks the scale of the same index.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

class AutoScale : public ae::Behaviour {
public:
    std::vector<float> screenRatios;  // width / height thresholds, in the order tried
    std::vector<ae::Vec2> scales;     // local scale per threshold

    void Start() override { Init(); }
    void Init();
};
