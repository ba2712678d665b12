/*
 * Keeps one rewarded video requested from the primary network and reports each showing to the
 * callback given to Reward_Show. Init sets the network up, Reward_Request replaces the current
 * video, and closing one requests the next at once. Failures go through RetryLater, and events and
 * most answers are passed on a frame later.
 */
#include "services/qb_ads.h"

#include <algorithm>

#include "engine/core/log.h"
#include "services/qb_interface.h"

void QB_Ads::Awake() {
    // The first instance stays current; a later one switches off and destroys its own object.
    if (current_ && current_.get() != this) {
        gameObject()->SetActive(false);
        ae::Destroy(gameObject());
        return;
    }
    current_ = this;
}

void QB_Ads::Start() {
    Invoke([this] { Init(); }, 0.1f);
}

void QB_Ads::OnDestroy() {
    // The network's video may outlive this adapter: its handlers must find nobody.
    rewardedAd.reset();
}

void QB_Ads::NextFrame(std::function<void()> f) { StartCoroutine(ae::CallNextFrame(std::move(f))); }

void QB_Ads::Init() {
    auto* hub = QB_Interface::Current();
    if (!hub) {
        ae::Log::Warn("QB_Ads: no services hub; the primary network is not set up");
        return;
    }
    // With the backup network in use no video is requested here, so Reward_Show answers false.
    if (hub->UsesBackupNetwork()) return;
    ae::Ref<QB_Ads> self(this);
    ae::AdNetworks::Primary().Initialise([self] {
        if (!self) return;
        ae::Log::Info("Primary ad network: initialisation complete");
        self->Reward_Request();
    });
}

void QB_Ads::Reward_Request() {
    // A pending retry would otherwise replace the video requested here.
    retry_.Stop();
    rewardedAd = ae::AdNetworks::Primary().NewRewardedAd(RewardID);
    ae::Ref<QB_Ads> self(this);
    // Weak, because the handlers are stored in the video itself: a shared pointer would make it
    // keep itself alive.
    std::weak_ptr<ae::RewardedAd> ad = rewardedAd;
    // Each handler answers only while its video is still the current one.
    auto live = [self, ad] { return self && !ad.expired() && self->rewardedAd == ad.lock(); };
    rewardedAd->loaded.Subscribe([self, live] {
        if (!live()) return;
        ae::Log::Info("Rewarded video loaded");
        self->nextRetry_ = 0;
        self->NextFrame([self] {
            if (self) self->Reward_Loaded.Raise(true);
        });
    });
    rewardedAd->loadFailed.Subscribe([self, live](const std::string& msg) {
        if (!live()) return;
        ae::Log::Warn("Rewarded video failed to load: " + msg);
        self->NextFrame([self] {
            if (self) self->Reward_Loaded.Raise(false);
        });
        self->RetryLater();
    });
    rewardedAd->opening.Subscribe([self, live] {
        if (!live()) return;
        ae::Log::Info("Rewarded video opening");
        self->RewardSuccess = false;
        self->NextFrame([self] {
            if (self) self->Reward_Loaded.Raise(false);
        });
    });
    rewardedAd->showFailed.Subscribe([self, live](const std::string& msg) {
        if (!live()) return;
        ae::Log::Warn("Rewarded video failed to show: " + msg);
        self->NextFrame([self] {
            if (self) self->Reward_Loaded.Raise(false);
        });
        self->NextFrame([self] {
            if (self) self->ReportResult(false);
        });
        self->RetryLater();
    });
    rewardedAd->earned.Subscribe([self, live, ad](int amount, const std::string& type) {
        // The reward may arrive after the close, when the next video is already current; the
        // closed one still counts until its answer is given.
        if (!live() && !(self && self->closedAd_ && self->closedAd_ == ad.lock())) return;
        ae::Log::Info(ae::Str("Rewarded video earned: ", amount, " ", type));
        self->RewardSuccess = true;
    });
    rewardedAd->closed.Subscribe([self, live] {
        if (!live()) return;
        ae::Log::Info("Rewarded video closed");
        // Must precede Reward_Request, which overwrites rewardedAd.
        self->closedAd_ = self->rewardedAd;
        self->Reward_Request();
        // The flag is read when the answer is handed over, one frame later.
        self->NextFrame([self] {
            if (!self) return;
            self->closedAd_ = nullptr;
            self->ReportResult(self->RewardSuccess);
        });
    });
    rewardedAd->Load();
}

void QB_Ads::RetryLater() {
    // A video that failed is tried again later; otherwise every later request would fail.
    if (retry_.running()) return;  // one retry at a time
    // With the default values the waits run 5, 10, 20, 40, 60 and stay at 60 until a load succeeds
    // and resets them.
    nextRetry_ = nextRetry_ <= 0 ? retryDelay : std::min(nextRetry_ * 2, retryDelayMax);
    ae::Log::Info(ae::Str("Next rewarded video request in ", nextRetry_, " s"));
    ae::Ref<QB_Ads> self(this);
    retry_ = StartCoroutine(ae::CallAfterRealtime(nextRetry_, [self] {
        if (!self || self->hasVideo()) return;
        if (ae::AdNetworks::Primary().initialised())
            self->Reward_Request();
        else
            self->Init();  // the set-up failed: try it again
    }));
}

void QB_Ads::ReportResult(bool value) {
    // Called through a copy, since the callback may call Reward_Show and replace OnRewardResult
    // while it is running.
    auto cb = OnRewardResult;
    if (cb) cb(value);
}

void QB_Ads::Reward_Show(std::function<void(bool)> callback) {
    // An empty callback becomes one that does nothing.
    OnRewardResult = callback ? std::move(callback) : [](bool) {};
    if (hasVideo()) {
        rewardedAd->Show();
        return;
    }
    RewardSuccess = false;
    // Answered a frame later, so the callback does not run inside the caller's own Reward_Show
    // call.
    NextFrame([this] { ReportResult(false); });
}

void QB_Ads::FakeRewardResult(bool value) {
    ReportResult(value);
    Reward_Request();
}
