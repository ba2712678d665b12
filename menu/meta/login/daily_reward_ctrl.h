#pragma once
// One day tile of the login-reward panel: selected (the day due), normal, or claimed (dimmed
// and marked, for a tile that has a canvas group).
#include "engine/core/world.h"
#include "engine/ui/ui_canvas_group.h"

class DailyRewardCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UICanvasGroup> canvasGroup;  // optional; enabled = the dimmed look
    ae::Ref<ae::GameObject> selectedObj;
    ae::Ref<ae::GameObject> claimedObj;

    void ShowSelected();
    void ShowNormal();
    void ShowClaimed();
};
