/*
 * Starts the payment that fits a hero's record and tells the caller how it went. Coins and gems
 * are settled within the call, while a video leaves a subscription in token_ until its answer or
 * Cancel. That subscription holds a bare pointer to this object, which is why the destructor has
 * to cancel it.
 */
#include "menu/hero_screens/unlock/hero_unlock_request.h"

#include "data/db.h"
#include "services/store_ctrl.h"

HeroUnlockRequest::Outcome HeroUnlockRequest::Unlock(Db& db, const EntityUnlock& record, VideoAnswer onVideo) {
    if (record.status) return Outcome::Nothing;
    switch (record.type) {
        case UnlockType::Coin: return db.UnlockHeroByCoins(record.id) ? Outcome::Paid : Outcome::Refused;
        case UnlockType::Gem: return db.UnlockHeroByGems(record.id) ? Outcome::Paid : Outcome::Refused;
        case UnlockType::Video: {
            if (token_) return Outcome::Nothing;  // one video at a time
            StoreCtrl* store = StoreCtrl::Instance();
            if (!store) return Outcome::Nothing;
            int heroId = record.id;
            // The store's event carries just a bool, so the lambda keeps the id of the hero the
            // video was asked for.
            token_ = StoreCtrl::unlockResult.Subscribe([this, heroId, onVideo = std::move(onVideo)](bool status) {
                Cancel();
                if (onVideo) onVideo(heroId, status);
            });
            // Asked only once the listener is in place, so an answer given during this call is
            // heard too.
            store->UnlockHeroBuyWatchVideo(heroId);
            return Outcome::VideoAsked;
        }
        default: return Outcome::Nothing;  // Free, Spin, LoginGift: unlocked elsewhere
    }
}

void HeroUnlockRequest::Cancel() {
    if (token_) StoreCtrl::unlockResult.Unsubscribe(token_);
    token_ = 0;
}
