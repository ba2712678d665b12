#pragma once
// On a panel that Escape must not simply hide (a prize waiting for its claim): what Escape does
// instead when the panel is the topmost open one.
#include <functional>

#include "engine/core/world.h"

class PanelEscape : public ae::Behaviour {
public:
    std::function<void()> onEscape;
};
