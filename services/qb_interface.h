#pragma once
// The services hub of the run: settings flags, the rewarded-video facade with its daily cap, the
// update and rate dialogs, outside links and the hidden developer mode.
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"

class QB_Interface : public ae::Behaviour {
public:
    using RewardCallback = std::function<void(bool)>;

    // The registered hub, or nullptr.
    static QB_Interface* Current() { return current_.get(); }

    // Flags read from the preference store.
    bool notifyState = true;  // "isNotify"
    bool rated = false;       // "isRated"
    // The daily cap on successful videos; -1: no cap. Set by the remote settings; a bare hub keeps
    // this default.
    int maxRewardPerDay = -1;
    bool backupAds = false;
    bool testAds = false;  // scene value: also selects the backup network, in its test mode
    bool RewardLoaded = false;
    std::string Version;     // newest version's name (remote settings)
    std::string UpdateNote;  // its notes, pieces separated by ';'
    std::string linkPage, linkPrivacy, linkMoreAndroid;
    ae::Ref<ae::GameObject> reporter;  // the log viewer's object
    bool devMode = false;
    int first_page_id = 0;  // 1: opened from the free-spin reminder
    // Taps on the version label and on the developer button that open the developer mode.
    int devTapsNeeded = 7;
    int devTaps2Needed = 3;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool canRewardView() const;
    void Reward_Show(RewardCallback callback);
    void Reward_Reload();
    void ShowRateUsDialog();
    void ShowUpdateDialog();
    void OnRate();
    void OnMoreGame();
    void OnFanPage();
    void OnPrivacy();
    void GotoDevMode() { ++devCount; }
    void GotoDevMode2() { ++devCount2; }
    void CheckDevMode();
    void RegisterAdsAvailableCallback(std::function<void(bool)> cb);
    void UnRegisterAdsAvailableCallback(ae::EventToken token);
    // The most recent subscription token handed out by RegisterAdsAvailableCallback.
    ae::EventToken lastAdsAvailableToken() const { return lastToken_; }

    // The network choice: the backup network when backupAds or testAds is set.
    bool UsesBackupNetwork() const { return backupAds || testAds; }
    int numRewardTodayForTests() const { return numRewardToday; }
    // A rewarded video is under way (the re-entry guard).
    bool rewardPlaying() const { return isRewardPlaying; }
    // The texts of the two dialogs.
    std::string UpdateMessage() const;
    static std::string RateTitle();
    static std::string RateMessage();
    static std::string StorePageLink();

private:
    void Init();
    bool checkNewDay();
    void InitAds();
    void RewardAdsLoaded(bool loaded);
    void RewardCallBack(bool stt);

    static inline ae::Ref<QB_Interface> current_;
    int numRewardToday = 0;
    bool isRewardPlaying = false;
    int devCount = 0, devCount2 = 0;
    ae::Event<bool> OnRewardLoaded;
    ae::EventToken lastToken_ = 0;
    ae::EventToken loadedToken_ = 0;
    bool loadedFromBackup_ = false;
};
