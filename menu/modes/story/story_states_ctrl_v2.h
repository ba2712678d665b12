#pragma once
// The story map's chapters, in chapter order.
#include <array>

#include "engine/core/world.h"
#include "menu/modes/story/story_state_ctrl_v2.h"

class StoryStatesCtrlV2 : public ae::Behaviour {
public:
    std::array<ae::Ref<StoryStateCtrlV2>, 4> stateCtrls;

    void ShowStates() {
        for (auto& s : stateCtrls)
            if (s) s->ShowState();
    }
};
