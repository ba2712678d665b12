#pragma once
// Adapter of the primary rewarded-video network.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/device/ad_networks.h"

class QB_Ads : public ae::Behaviour {
public:
    static QB_Ads* Current() { return current_.get(); }

    std::string RewardID = "aura-rewarded";  // scene value: the network's unit id
    // A failed load or show is retried after this many seconds, doubling up to the maximum.
    float retryDelay = 5.f;
    float retryDelayMax = 60.f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void Reward_Request();
    void Reward_Show(std::function<void(bool)> callback);
    void FakeRewardResult(bool value);

    ae::EventToken AddRewardLoaded(std::function<void(bool)> h) { return Reward_Loaded.Subscribe(std::move(h)); }
    void RemoveRewardLoaded(ae::EventToken t) { Reward_Loaded.Unsubscribe(t); }
    bool hasVideo() const { return rewardedAd && rewardedAd->IsLoaded(); }
    const std::shared_ptr<ae::RewardedAd>& currentAd() const { return rewardedAd; }

private:
    void NextFrame(std::function<void()> f);
    void ReportResult(bool value);
    void RetryLater();

    static inline ae::Ref<QB_Ads> current_;
    std::shared_ptr<ae::RewardedAd> rewardedAd;
    // The video that closed, kept until its answer is handed over: its earned event still counts.
    std::shared_ptr<ae::RewardedAd> closedAd_;
    bool RewardSuccess = false;
    std::function<void(bool)> OnRewardResult = [](bool) {};
    ae::Event<bool> Reward_Loaded;
    float nextRetry_ = 0;
    ae::RoutineHandle retry_;
};
