#pragma once
// A shop pack paid by a rewarded video, then waiting watchCooldown seconds (shown in hours,
// minutes and seconds); asks for no video once today's cap is used up.
#include "menu/meta/shop/shop_pack_ctrl.h"
#include "services/qb_reward_hour.h"

class WathVideo1TimePackage : public ShopPackCtrl {
public:
    ae::Ref<QB_RewardHour> rewardHour;
    int watchCooldown = 120;

    void WatchVideo();
};
