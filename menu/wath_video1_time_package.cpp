#include "menu/wath_video1_time_package.h"

#include "services/qb_interface.h"

void WathVideo1TimePackage::WatchVideo() {
    QB_Interface* hub = QB_Interface::Current();
    // One video at a time, and none while the pack waits: either would pay twice.
    if (!hub || !rewardHour || pending_ || rewardHour->countdown() > 0 || !hub->canRewardView()) return;
    pending_ = true;
    ae::Ref<WathVideo1TimePackage> self(this);
    hub->Reward_Show([self](bool ok) {
        if (!self) return;
        self->pending_ = false;
        if (!ok || !self->rewardHour) return;
        if (self->rewardHour->time_text) self->rewardHour->time_text->SetActive(true);
        self->rewardHour->stepTime = static_cast<float>(self->watchCooldown);
        self->rewardHour->OnCallBack();
        self->Pay(false);
    });
}
