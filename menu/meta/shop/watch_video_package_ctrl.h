#pragma once
// A shop pack paid by a rewarded video, then waiting watchCooldown seconds (shown in minutes
// and seconds).
#include "menu/meta/shop/shop_pack_ctrl.h"
#include "services/qb_reward_time.h"

class WatchVideoPackageCtrl : public ShopPackCtrl {
public:
    ae::Ref<QB_RewardTime> rewardTime;
    int watchCooldown = 120;

    // Asks for the video without testing today's cap (the hub answers false when it is used up).
    void WatchVideo();
};
