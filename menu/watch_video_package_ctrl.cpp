#include "menu/watch_video_package_ctrl.h"

#include "services/qb_interface.h"

void WatchVideoPackageCtrl::WatchVideo() {
    QB_Interface* hub = QB_Interface::Current();
    // One video at a time, and none while the pack waits: either would pay twice.
    if (!hub || !rewardTime || pending_ || rewardTime->countdown() > 0) return;
    pending_ = true;
    ae::Ref<WatchVideoPackageCtrl> self(this);
    hub->Reward_Show([self](bool ok) {
        if (!self) return;
        self->pending_ = false;
        if (!ok || !self->rewardTime) return;
        if (self->rewardTime->time_text) self->rewardTime->time_text->SetActive(true);
        self->rewardTime->stepTime = static_cast<float>(self->watchCooldown);
        self->rewardTime->OnCallBack();
        self->Pay(false);
    });
}
