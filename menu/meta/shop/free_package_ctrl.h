#pragma once
// The shop's daily free pack: due again at the next midnight after a claim.
#include "menu/meta/shop/shop_pack_ctrl.h"
#include "services/qb_reward_day.h"

class FreePackageCtrl : public ShopPackCtrl {
public:
    ae::Ref<QB_RewardDay> rewardDay;

    // Pays the pack and starts its wait; nothing while it is not due.
    void ClaimFreeReward();
};
