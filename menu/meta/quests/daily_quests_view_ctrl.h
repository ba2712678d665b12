#pragma once
// The daily quests list: the row of quest 0 ("Complete all daily quests") always, and the rows
// of quests 1 to 5 until each is claimed.
#include <vector>

#include "engine/core/world.h"
#include "menu/meta/quests/daily_quest_ctrl.h"

class DailyQuestsViewCtrl : public ae::Behaviour {
public:
    ae::Ref<DailyQuestCtrl> mainQuestCtrl;
    std::vector<ae::Ref<DailyQuestCtrl>> dailyQuestCtrls;  // quests 1 to 5

    void OnEnable() override { Init(); }
    // Redraws the list from the game state.
    void Init();
};
