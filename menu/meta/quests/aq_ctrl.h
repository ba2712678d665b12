#pragma once
// The tabs of the quests and achievements panel (AQViewIdxs: achievements 0, quests 1); the
// panel reopens on the tab last shown.
#include "engine/core/world.h"
#include "menu/meta/quests/aq_bot_views_ctrl.h"
#include "menu/meta/quests/aq_top_tabs_ctrl.h"

class AQCtrl : public ae::Behaviour {
public:
    bool first = true;
    int viewIdx = 0;
    ae::Ref<AQTopTabsCtrl> _topTabs;
    ae::Ref<AQBotViewsCtrl> _botViews;

    void OnEnable() override;
    void ShowView(int idx);
};
