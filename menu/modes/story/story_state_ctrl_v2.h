#pragma once
// One chapter of the story map and its nine levels: a finished chapter shows every level playable
// (level 5, the special one, with its own picture and not pressable), the frontier chapter the
// levels up to the frontier, a later chapter none.
#include <array>

#include "engine/core/world.h"
#include "menu/modes/story/story_level_ctrl_v2.h"

class StoryStateCtrlV2 : public ae::Behaviour {
public:
    static constexpr int kSpecialLevel = 5;

    int stateId = 0;
    std::array<ae::Ref<StoryLevelCtrlV2>, 9> levelCtrls;

    void ShowState();
    void ShowLockedState();
    void ShowUnlockedState();
    void ShowCurrentState();
};
