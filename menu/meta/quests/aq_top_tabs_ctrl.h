#pragma once
// The tab buttons of the quests and achievements panel, one on at a time.
#include <vector>

#include "engine/core/world.h"
#include "menu/meta/quests/btn_qa_nav_ctrl.h"

class AQTopTabsCtrl : public ae::Behaviour {
public:
    std::vector<ae::Ref<BtnQANavCtrl>> btns;  // one per tab
    void ShowBtn(int idx);
    int btnIdx() const { return _btnIdx; }

private:
    int _btnIdx = 0;
};
