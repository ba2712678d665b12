/*
 * Takes a pack from press to payment: the free claim directly, or a video's good answer, leads to
 * StartWaitAndPay, which starts the wait and then pays.
 */
#include "menu/meta/shop/shop_pack_ctrl.h"

#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "services/qb_interface.h"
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

void ShopPackCtrl::WatchThenPay(bool capped, std::function<void()> startWait) {
    QB_Interface* hub = QB_Interface::Current();
    if (!hub || pending_ || (capped && !hub->canRewardView())) return;
    // Set before Reward_Show, so that an answer given inside that call still clears it last.
    pending_ = true;
    ae::Ref<ShopPackCtrl> self(this);
    hub->Reward_Show([self, startWait = std::move(startWait)](bool ok) {
        if (!self) return;
        // Cleared on a failed video too, or the pack could not ask for another.
        self->pending_ = false;
        if (ok) self->StartWaitAndPay(false, startWait);
    });
}

void ShopPackCtrl::StartWaitAndPay(bool free, const std::function<void()>& startWait) const {
    // The wait and the payment commit together: a stop between them would lose the pack until due.
    ae::PrefStore::Batch batch(ae::Prefs::Get());
    startWait();
    Pay(free);
}
