#pragma once
// The mode selection screen's tab selector: the tab buttons, indexed by GameMode value, and the
// content panels that follow the selected tab.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"

class BtnModeNavCtrl;
class ModeContentCtrl;

class SelectModesCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<SelectModesCtrl> Instance;

    int _mode = 0;
    std::vector<ae::Ref<BtnModeNavCtrl>> btnNavs;
    ae::Event<int> selectModeChanged;  // nothing raises it
    std::vector<ae::Ref<ModeContentCtrl>> modeContends;

    void Awake() override { Instance = this; }
    void OnEnable() override { Init(); }
    void Init();
    // Selects a tab; a mode with no tab (None) is logged and changes nothing.
    void ShowSelectedMode(int mode);

private:
    BtnModeNavCtrl* Nav(int mode) const;
};
