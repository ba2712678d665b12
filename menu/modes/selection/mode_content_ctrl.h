#pragma once
// A content panel of the mode selection screen: it shows one of its child objects, the one of
// the selected mode (children in GameMode order; only child 0 shown when built).
#include "engine/core/world.h"

class ModeContentCtrl : public ae::Behaviour {
public:
    int viewId = 0;

    void SelectedIdChange(int id);
};
