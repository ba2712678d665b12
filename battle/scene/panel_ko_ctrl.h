#pragma once
// The knock-out sequence: 1 s, the banner and the knock-out sound, 1.25 s, the win or loss sound,
// 1.25 s, and the panel hides itself.
#include "battle/scene/ready_graphich_ctrl.h"
#include "engine/core/world.h"

class PanelKOCtrl : public ae::Behaviour {
public:
    static constexpr float kFirstWait = 1.f;
    static constexpr float kJingleWait = 1.25f;
    static constexpr float kHideWait = 1.25f;

    ae::Ref<ReadyGraphichCtrl> graphichCtrl;

    // Starts the sequence (the panel must be shown; a running sequence starts over).
    void PlayKO(bool isWin);

private:
    ae::Routine KnockOut(bool isWin);
    ae::RoutineHandle sequence_;
};
