/*
 * Keeps one rewarded video ready on the backup network and turns the network's callbacks into a
 * yes-or-no answer. A successful set-up leads to LoadReward, a loaded video raises Reward_Loaded,
 * and a finished show answers through OnRewardResult and loads the next video. Failures of set-up
 * and load meet in RetryLater, which waits longer each time and then resumes at the step that is
 * still undone. Results reach game code one frame after the network's callback.
 */
#include "services/qb_ads_backup.h"

#include <algorithm>

#include "engine/core/log.h"
#include "services/qb_interface.h"

void QB_Ads_Backup::Awake() {
    if (current_ && current_.get() != this) {
        gameObject()->SetActive(false);
        ae::Destroy(gameObject());
        return;
    }
    current_ = this;
}

void QB_Ads_Backup::Start() {
    // The hub subscribes to Reward_Loaded 0.1 s after its own start, so when both start together
    // its listener is in place before the first load begins.
    Invoke([this] { Init(); }, 0.2f);
}

// OnRewardResult is called without a test, so it gets a lambda that does nothing and is never left
// empty: calling an empty std::function throws.
void QB_Ads_Backup::OnDestroy() { OnRewardResult = [](bool) {}; }

void QB_Ads_Backup::NextFrame(std::function<void()> f) { StartCoroutine(ae::CallNextFrame(std::move(f))); }

// Also the retry path after a failed set-up. The hub's network choice is read at each call, and
// when the primary network is chosen nothing is started or planned.
void QB_Ads_Backup::Init() {
    auto* hub = QB_Interface::Current();
    if (!hub) {
        ae::Log::Warn("QB_Ads_Backup: no services hub; the backup network is not set up");
        return;
    }
    if (!hub->UsesBackupNetwork()) return;
    ae::AdNetworks::Backup().Initialise(AndroidGameId, hub->testAds, InitListener());
}

ae::BackupInitListener QB_Ads_Backup::InitListener() {
    // The network may call back after this object is destroyed, so the listeners hold a Ref and
    // test it instead of capturing this.
    ae::Ref<QB_Ads_Backup> self(this);
    return {[self] {
                if (self) self->OnInitializationComplete();
            },
            [self](ae::BackupInitError e, const std::string& m) {
                if (self) self->OnInitializationFailed(e, m);
            }};
}

ae::BackupLoadListener QB_Ads_Backup::LoadListener() {
    ae::Ref<QB_Ads_Backup> self(this);
    return {[self](const std::string& p) {
                if (self) self->OnAdLoaded(p);
            },
            [self](const std::string& p, ae::BackupLoadError e, const std::string& m) {
                if (self) self->OnAdFailedToLoad(p, e, m);
            }};
}

ae::BackupShowListener QB_Ads_Backup::ShowListener() {
    ae::Ref<QB_Ads_Backup> self(this);
    ae::BackupShowListener l;
    l.failure = [self](const std::string& p, ae::BackupShowError e, const std::string& m) {
        if (self) self->OnShowFailure(p, e, m);
    };
    l.start = [](const std::string&) {};
    l.click = [](const std::string&) {};
    l.complete = [self](const std::string& p, ae::ShowCompletion s) {
        if (self) self->OnShowComplete(p, s);
    };
    return l;
}

void QB_Ads_Backup::LoadReward() {
    // This load replaces a waiting retry. Stopping it also leaves retry_ free, so that RetryLater
    // can plan a new one if this load fails.
    retry_.Stop();
    ae::AdNetworks::Backup().Load(RewardPlasceId, LoadListener());
}

void QB_Ads_Backup::OnInitializationComplete() {
    ae::Log::Info("Backup ad network: initialisation complete");
    LoadReward();
}

void QB_Ads_Backup::OnInitializationFailed(ae::BackupInitError error, const std::string& message) {
    ae::Log::Warn(ae::Str("Backup ad network initialisation failed: ", ae::ToText(error), " - ", message));
    RetryLater();
}

void QB_Ads_Backup::OnAdLoaded(const std::string& placement) {
    if (placement != RewardPlasceId) return;
    ae::Log::Info("Ad loaded: " + placement);
    // A success ends the back-off: the next failure waits retryDelay again.
    nextRetry_ = 0;
    ae::Ref<QB_Ads_Backup> self(this);
    NextFrame([self] {
        if (self) self->Reward_Loaded.Raise(true);
    });
}

void QB_Ads_Backup::OnAdFailedToLoad(const std::string& placement, ae::BackupLoadError error,
                                     const std::string& message) {
    ae::Log::Warn(ae::Str("Error loading Ad Unit: ", placement, " - ", ae::ToText(error), " - ", message));
    if (placement == RewardPlasceId) RetryLater();
}

// The false answer goes out for whichever placement failed. No retry is planned here before
// initialisation is done, because its completion loads a video and its failure plans a retry.
void QB_Ads_Backup::OnShowFailure(const std::string& placement, ae::BackupShowError error,
                                  const std::string& message) {
    ae::Log::Warn(ae::Str("Error showing Ad Unit ", placement, ": ", ae::ToText(error), " - ", message));
    ae::Ref<QB_Ads_Backup> self(this);
    NextFrame([self] {
        // OnRewardResult is read when this runs, a frame later, so the listener must stay in place
        // until then.
        if (self) self->OnRewardResult(false);
    });
    // Without a ready video every later show would fail too: load one again.
    if (placement == RewardPlasceId && ae::AdNetworks::Backup().initialised() &&
        !ae::AdNetworks::Backup().IsReady(placement))
        RetryLater();
}

void QB_Ads_Backup::OnShowComplete(const std::string& placement, ae::ShowCompletion state) {
    if (placement != RewardPlasceId) return;
    // Only a completed video pays; every other state, Unknown included, answers false.
    bool result = state == ae::ShowCompletion::Completed;
    if (state == ae::ShowCompletion::Unknown) ae::Log::Warn("The ad did not finish due to an error.");
    ae::Ref<QB_Ads_Backup> self(this);
    NextFrame([self, result] {
        if (self) self->OnRewardResult(result);
    });
    LoadReward();
}

void QB_Ads_Backup::RetryLater() {
    if (retry_.running()) return;  // one retry at a time
    // With the default delays the waits are 5, 10, 20 and 40 s, then 60 s from there on, as 80 is
    // cut to retryDelayMax.
    nextRetry_ = nextRetry_ <= 0 ? retryDelay : std::min(nextRetry_ * 2, retryDelayMax);
    ae::Log::Info(ae::Str("Next backup video load in ", nextRetry_, " s"));
    ae::Ref<QB_Ads_Backup> self(this);
    retry_ = StartCoroutine(ae::CallAfterRealtime(nextRetry_, [self] {
        // A video that became ready during the wait makes the retry needless.
        if (!self || ae::AdNetworks::Backup().IsReady(RewardPlasceId)) return;
        if (ae::AdNetworks::Backup().initialised())
            self->LoadReward();
        else
            self->Init();  // the set-up failed: try it again
    }));
}

void QB_Ads_Backup::ShowRewardBackup(std::function<void(bool)> callback) {
    OnRewardResult = callback ? std::move(callback) : [](bool) {};
    ae::AdNetworks::Backup().Show(RewardPlasceId, ShowListener());
}

void QB_Ads_Backup::FakeRewardResult(bool value) { OnRewardResult(value); }
