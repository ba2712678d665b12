/*
 * Passes reward requests to the hub and sends the outcome back through a result delegate. The
 * public actions differ only in the delegate and the credit step they hand to Request, which does
 * the gating, showing and answering. The shop's crediting methods bypass Request and go straight
 * to the menu hooks and Db.
 */
#include "services/store_ctrl.h"

#include "data/db.h"
#include "engine/core/log.h"
#include "services/qb_interface.h"
#include "services/store_menu_hooks.h"

void StoreCtrl::OnDestroy() { pending_ = nullptr; }

void StoreCtrl::Request(ResultDelegate& result, bool needsHub, std::function<void()> credit, const char* what) {
    auto* hub = QB_Interface::Current();
    if (!hub) {
        if (!needsHub) ae::Log::Warn(ae::Str("StoreCtrl.", what, ": no services hub"));
        result.Raise(false);
        return;
    }
    if (!hub->canRewardView()) {
        result.Raise(false);
        return;
    }
    if (hub->rewardPlaying()) {
        // Another video is under way: answer only the listener that asked now, never the one
        // still waiting for that video.
        ae::EventToken asker = result.Newest();
        // The listener already waiting for this video gets no false here, since its real answer is
        // still to come. A newer listener on the same delegate has another token and is refused
        // alone.
        if (asker && !(pending_ == &result && asker == pendingListener_))
            result.RaiseTo(asker, false);
        else
            ae::Log::Info(ae::Str("StoreCtrl.", what, ": refused while another video is showing"));
        return;
    }
    pending_ = &result;
    pendingListener_ = result.Newest();
    ae::Ref<StoreCtrl> self(this);
    ResultDelegate* delegate = &result;
    // The callback may outlive this object, so it holds a checked reference. A success is credited
    // even then, but the delegate is raised only if this object still exists or the delegate is
    // the static unlockResult; the others are members and die with it.
    hub->Reward_Show([self, delegate, credit = std::move(credit)](bool ok) {
        // Cleared before the answer, so a listener that starts another request from inside Raise
        // does not have its new pending_ wiped.
        if (self) self->pending_ = nullptr;
        if (ok && credit) credit();
        if (self || delegate == &unlockResult) delegate->Raise(ok);
    });
}

void StoreCtrl::UnlockHeroBuyWatchVideo(int heroId) {
    Request(unlockResult, false, [heroId] { Db::Instance()->UpdateProgressHeroUnlock(heroId); },
            "UnlockHeroBuyWatchVideo");
}

void StoreCtrl::WatchVideoToTrial() {
    Request(trialHeroes, false, [] { Db::Instance()->UpdateTrialAdsSuccess(); }, "WatchVideoToTrial");
}

// With a null credit no game state changes here; the listeners of claimX3, shared by both X3
// actions, only learn the result.
void StoreCtrl::RewardDailyX3() { Request(claimX3, true, nullptr, "RewardDailyX3"); }
void StoreCtrl::X3Reward() { Request(claimX3, true, nullptr, "X3Reward"); }
void StoreCtrl::ClaimBattleBoost() { Request(claimBoost, true, nullptr, "ClaimBattleBoost"); }

void StoreCtrl::WatchVideoCoinSuccess(int coinsAds) {
    auto& hooks = StoreMenuHooks::Get();
    if (hooks.showReceiveRewardCoin)
        hooks.showReceiveRewardCoin(coinsAds);
    else
        ae::Log::Warn(ae::Str("StoreCtrl: no menu to show ", coinsAds, " coins; credited anyway"));
    // Outside the branch on purpose: the hook only displays the amount, and the credit must not
    // depend on a menu.
    Db::Instance()->WatchVideoCoinSuccess(coinsAds);
}

void StoreCtrl::WatchVideoGemSuccess(int gemsAds) {
    auto& hooks = StoreMenuHooks::Get();
    if (hooks.showReceiveRewardGem)
        hooks.showReceiveRewardGem(gemsAds);
    else
        ae::Log::Warn(ae::Str("StoreCtrl: no menu to show ", gemsAds, " gems; credited anyway"));
    Db::Instance()->WatchVideoGemSuccess(gemsAds);
}

void StoreCtrl::ShowWatchVideoSuccessNotify(const std::string& content) {
    if (auto& f = StoreMenuHooks::Get().showWatchVideoSuccess) f(content);
}
