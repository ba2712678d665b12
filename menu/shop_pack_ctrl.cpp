/*
 * Sends a pack's reward to one of four StoreCtrl calls, chosen by currency and by free claim or
 * watched video.
 */
#include "menu/shop_pack_ctrl.h"

#include "engine/core/log.h"
#include "services/store_ctrl.h"

void ShopPackCtrl::Pay(bool free) const {
    StoreCtrl* store = StoreCtrl::Instance();
    if (isCoin) {
        free ? store->ClaimFreeCoinSuccess(reward) : store->WatchVideoCoinSuccess(reward);
    } else {
        ae::Log::Info("watch gem");
        free ? store->ClaimFreeGemSuccess(reward) : store->WatchVideoGemSuccess(reward);
    }
}
