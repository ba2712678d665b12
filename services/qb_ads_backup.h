#pragma once
// Adapter of the backup rewarded-video network; its listener of initialisation, load and show.
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/device/ad_networks.h"

class QB_Ads_Backup : public ae::Behaviour {
public:
    static QB_Ads_Backup* Current() { return current_.get(); }
    static constexpr const char* RewardPlasceId = "rewardedVideo";
    static constexpr const char* InterPlasceId = "video";  // never loaded or shown

    std::string AndroidGameId = "aura-backup";  // scene value: the network's game id
    float retryDelay = 5.f;
    float retryDelayMax = 60.f;
    // The result listener of the current show; the hub sets it before each show.
    std::function<void(bool)> OnRewardResult = [](bool) {};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void ShowRewardBackup(std::function<void(bool)> callback);
    void FakeRewardResult(bool value);
    // This adapter as the network's listeners.
    ae::BackupInitListener InitListener();
    ae::BackupLoadListener LoadListener();
    ae::BackupShowListener ShowListener();

    ae::EventToken AddRewardLoaded(std::function<void(bool)> h) { return Reward_Loaded.Subscribe(std::move(h)); }
    void RemoveRewardLoaded(ae::EventToken t) { Reward_Loaded.Unsubscribe(t); }

private:
    void OnInitializationComplete();
    void OnInitializationFailed(ae::BackupInitError error, const std::string& message);
    void OnAdLoaded(const std::string& placement);
    void OnAdFailedToLoad(const std::string& placement, ae::BackupLoadError error, const std::string& message);
    void OnShowFailure(const std::string& placement, ae::BackupShowError error, const std::string& message);
    void OnShowComplete(const std::string& placement, ae::ShowCompletion state);
    void LoadReward();
    void RetryLater();
    void NextFrame(std::function<void()> f);

    static inline ae::Ref<QB_Ads_Backup> current_;
    ae::Event<bool> Reward_Loaded;
    float nextRetry_ = 0;
    ae::RoutineHandle retry_;
};
