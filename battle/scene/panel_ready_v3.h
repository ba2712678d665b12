#pragma once
// The count-in that starts the fight: each time the panel is enabled it waits 1 s, plays its
// banner and the ready sound, waits 2 s more, starts the fight and hides itself.
#include "battle/scene/ready_graphich_ctrl.h"
#include "engine/core/world.h"

class PanelReadyV3 : public ae::Behaviour {
public:
    static constexpr float kFirstWait = 1.f;
    static constexpr float kBannerWait = 2.f;

    ae::Ref<ReadyGraphichCtrl> graphichCtrl;

    void OnEnable() override;

private:
    ae::Routine CountIn();
};
