#pragma once
// The tab views of the quests and achievements panel, one shown at a time.
#include <vector>

#include "engine/core/world.h"

class AQBotViewsCtrl : public ae::Behaviour {
public:
    std::vector<ae::Ref<ae::GameObject>> views;  // one per tab
    void ShowView(int idx);
    int viewIdx() const { return _viewIdx; }

private:
    int _viewIdx = 0;
};
