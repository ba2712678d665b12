#pragma once
// The achievements list: one row per achievement until it is fully claimed; the spins row is
// never shown.
#include <vector>

#include "engine/core/world.h"
#include "menu/meta/quests/achievement_ctrl.h"

class AchievementsViewCtrl : public ae::Behaviour {
public:
    static constexpr int kSpinsRow = 5;
    std::vector<ae::Ref<AchievementCtrl>> achievementCtrls;  // in achievement order

    void OnEnable() override { Init(); }
    // Redraws the list from the game state.
    void Init();
};
