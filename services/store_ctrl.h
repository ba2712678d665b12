#pragma once
// The rewarded-video broker: one action per kind of reward. Each asks the hub whether today's cap
// allows a video, shows it through the hub, credits the game state where the reward is an unlock
// step or a trial, and answers its result delegate with one flag.
#include <functional>
#include <string>

#include "data/singleton_ultimate.h"
#include "services/result_delegate.h"

class StoreCtrl : public SingletonUltimate<StoreCtrl> {
public:
    ClaimBoost claimBoost;
    ClaimX3Reward claimX3;
    ClaimX2Reward claimX2;  // never raised
    TrialHeroes trialHeroes;
    static inline UnlockResultDelegate unlockResult;

    void UnlockHeroBuyWatchVideo(int heroId);
    void WatchVideoToTrial();
    void RewardDailyX3();
    void X3Reward();
    void ClaimBattleBoost();

    // The shop's crediting callbacks: show the amount in the menu, then credit it.
    void WatchVideoCoinSuccess(int coinsAds);
    void WatchVideoGemSuccess(int gemsAds);
    void ClaimFreeCoinSuccess(int coinsAds) { WatchVideoCoinSuccess(coinsAds); }
    void ClaimFreeGemSuccess(int gemsAds) { WatchVideoGemSuccess(gemsAds); }
    void ShowWatchVideoSuccessNotify(const std::string& content);

    void OnDestroy() override;

private:
    // Gate, show, credit on success, answer.
    void Request(ResultDelegate& result, bool needsHub, std::function<void()> credit, const char* what);
    ResultDelegate* pending_ = nullptr;  // the delegate of the video under way
    ae::EventToken pendingListener_ = 0;
};
