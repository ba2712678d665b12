#pragma once
// Keyboard axes and buttons by name: "Horizontal" (A/D and the left/right arrows), "Vertical"
// (S/W and the down/up arrows) and the button "Jump" (space). Axes read -1, 0 or 1, unsmoothed.
#include <string>

#include "engine/input/raw_input.h"

namespace ae {

class InputAxes {
public:
    // -1, 0 or 1 (0 when both directions are held); an unknown axis reads 0 (logged once).
    static float GetAxis(const std::string& name);
    static bool GetButton(const std::string& name);      // held
    static bool GetButtonDown(const std::string& name);  // pressed this frame
    static bool GetButtonUp(const std::string& name);    // released this frame
    static bool HasAxis(const std::string& name);
    static bool HasButton(const std::string& name);
};

}  // namespace ae
