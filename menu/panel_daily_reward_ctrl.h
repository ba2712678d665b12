#pragma once
// The login-reward panel. Stands in with the operation the start-up prompts call until the
// panel is built.
#include "engine/core/world.h"

class PanelDailyRewardCtrl : public ae::Behaviour {
public:
    int shownDay = -1;  // the day last asked for
    void ShowReward(int day) { shownDay = day; }
};
