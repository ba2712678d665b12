/*
 * Puts two rewarded-video contracts on top of a VideoSource: one raises events on an ad object
 * made per request, the other calls listeners tagged with a placement. In both, Initialise has to
 * succeed before Load, and Load has to fill before Show. A refused request is answered through
 * DeviceTasks in a later frame, so the caller's handlers don't run inside its own call. Initialise
 * and Load callbacks hold weak references, so an answer that arrives after its owner has gone is
 * dropped. The registry at the end builds each network on first use.
 */
#include "engine/device/ad_networks.h"

#include "engine/core/log.h"
#include "engine/device/device_tasks.h"

namespace ae {

// ---- primary

PrimaryAdNetwork::PrimaryAdNetwork(std::unique_ptr<VideoSource> source) : source_(std::move(source)) {}

void PrimaryAdNetwork::Initialise(std::function<void()> onComplete) {
    ++initCalls_;
    std::weak_ptr<bool> alive = alive_;
    // The weak copy of alive_ is tested before any member is touched, because the source may
    // answer after the network has been destroyed.
    source_->Initialise([this, alive, onComplete = std::move(onComplete)](bool ok, const std::string& why) {
        if (alive.expired()) return;
        initialised_ = ok;
        if (!ok) Log::Warn("Primary ad network: initialisation failed: " + why);
        if (onComplete) onComplete();
    });
}

std::shared_ptr<RewardedAd> PrimaryAdNetwork::NewRewardedAd(const std::string& unitId) {
    // The constructor is private, so make_shared can't reach it, while this friend can call new.
    // The ad has to be owned by a shared_ptr for weak_from_this() to work in Load and Show.
    return std::shared_ptr<RewardedAd>(new RewardedAd(*this, alive_, unitId));
}

void RewardedAd::Load() {
    if (state_ == State::Loading || state_ == State::Loaded || state_ == State::Showing) return;
    std::weak_ptr<RewardedAd> self = weak_from_this();
    // net_ is a plain reference, so the expiry test must come first: it keeps initialised() from
    // being called on a destroyed network.
    if (netAlive_.expired() || !net_.initialised()) {
        state_ = State::Idle;
        DeviceTasks::Of().After(0, [self] {
            if (auto s = self.lock()) s->loadFailed.Raise("the network is not initialised");
        });
        return;
    }
    state_ = State::Loading;
    net_.source().Load([self](bool filled, const std::string& why) {
        // The locked pointer keeps the ad alive while handlers run, even if one of them drops the
        // last outside reference.
        auto s = self.lock();
        if (!s) return;
        // The state changes before the event is raised, so a loaded handler can call Show() at
        // once and a loadFailed handler can call Load() again.
        s->state_ = filled ? State::Loaded : State::Idle;
        if (filled)
            s->loaded.Raise();
        else
            s->loadFailed.Raise(why);
    });
}

void RewardedAd::Show() {
    std::weak_ptr<RewardedAd> self = weak_from_this();
    if (state_ != State::Loaded || netAlive_.expired()) {
        DeviceTasks::Of().After(0, [self] {
            if (auto s = self.lock()) s->showFailed.Raise("no video is loaded");
        });
        return;
    }
    // Set before Play, so a second Show() during the video is refused and a Load() is ignored.
    state_ = State::Showing;
    VideoSource::PlayEvents ev;
    ev.started = [self] {
        if (auto s = self.lock()) s->opening.Raise();
    };
    // Earning leaves the state alone; only closing or failing ends the showing. The amount and
    // type are fixed at 1 and "reward".
    ev.earned = [self] {
        if (auto s = self.lock()) s->earned.Raise(1, "reward");
    };
    auto closed = [self] {
        if (auto s = self.lock()) {
            // Used is not among the states Load() ignores, so a closed handler may load the next
            // video on this same object.
            s->state_ = State::Used;
            s->closed.Raise();
        }
    };
    ev.closed = [closed](bool) { closed(); };
    ev.interrupted = closed;  // this network only knows that the video was closed
    ev.failed = [self](const std::string& why) {
        if (auto s = self.lock()) {
            // A failed playback spends the video too: IsLoaded() stays false until another Load()
            // fills.
            s->state_ = State::Used;
            s->showFailed.Raise(why);
        }
    };
    net_.source().Play(std::move(ev));
}

// ---- backup

const char* ToText(BackupInitError) { return "INTERNAL_ERROR"; }
const char* ToText(BackupLoadError e) {
    switch (e) {
        case BackupLoadError::NotInitialised: return "NOT_INITIALIZED";
        case BackupLoadError::NoFill: return "NO_FILL";
        case BackupLoadError::Internal: return "INTERNAL_ERROR";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers that
    // check switches can point out an enumerator that has no text.
    return "?";
}
const char* ToText(BackupShowError e) {
    switch (e) {
        case BackupShowError::NotInitialised: return "NOT_INITIALIZED";
        case BackupShowError::NotReady: return "NOT_READY";
        case BackupShowError::Internal: return "INTERNAL_ERROR";
    }
    return "?";
}

BackupAdNetwork::BackupAdNetwork(std::unique_ptr<VideoSource> source) : source_(std::move(source)) {}

void BackupAdNetwork::Initialise(const std::string& gameId, bool testMode, BackupInitListener listener) {
    ++initCalls_;
    gameId_ = gameId;
    testMode_ = testMode;
    // The mode is handed over before the source's Initialise, so it is already set when
    // initialisation begins.
    source_->SetTestMode(testMode);
    std::weak_ptr<bool> alive = alive_;
    source_->Initialise([this, alive, listener = std::move(listener)](bool ok, const std::string& why) {
        if (alive.expired()) return;
        initialised_ = ok;
        if (ok) {
            if (listener.complete) listener.complete();
        } else if (listener.failed) {
            listener.failed(BackupInitError::Internal, why);
        }
    });
}

// One placement is remembered at a time: if "a" is ready and a load for "b" then fills,
// IsReady("a") becomes false.
bool BackupAdNetwork::IsReady(const std::string& placement) const { return ready_ && readyPlacement_ == placement; }

void BackupAdNetwork::Load(const std::string& placement, BackupLoadListener listener) {
    auto& tasks = DeviceTasks::Of();
    if (!initialised_) {
        tasks.After(0, [placement, listener] {
            if (listener.failed) listener.failed(placement, BackupLoadError::NotInitialised, "not initialised");
        });
        return;
    }
    if (IsReady(placement)) {  // already loaded: answer again
        tasks.After(0, [placement, listener] {
            if (listener.loaded) listener.loaded(placement);
        });
        return;
    }
    loading_ = true;
    std::weak_ptr<bool> alive = alive_;
    source_->Load([this, alive, placement, listener](bool filled, const std::string& why) {
        if (alive.expired()) return;
        loading_ = false;
        if (filled) {
            ready_ = true;
            readyPlacement_ = placement;
            if (listener.loaded) listener.loaded(placement);
        } else if (listener.failed) {
            // The source's reason is matched by its exact text: "no fill" gives NoFill, anything
            // else gives Internal. The text itself is passed on unchanged either way.
            listener.failed(placement, why == "no fill" ? BackupLoadError::NoFill : BackupLoadError::Internal, why);
        }
    });
}

void BackupAdNetwork::Show(const std::string& placement, BackupShowListener listener) {
    if (!initialised_ || !IsReady(placement)) {
        BackupShowError e = initialised_ ? BackupShowError::NotReady : BackupShowError::NotInitialised;
        DeviceTasks::Of().After(0, [placement, listener, e] {
            if (listener.failure) listener.failure(placement, e, ToText(e));
        });
        return;
    }
    // Cleared before Play, so one fill pays for one showing; even a playback that fails needs a
    // new Load.
    ready_ = false;
    VideoSource::PlayEvents ev;
    // The play callbacks own copies of the placement and listener and don't use the network, so
    // they need no alive_ test.
    ev.started = [placement, listener] {
        if (listener.start) listener.start(placement);
    };
    ev.closed = [placement, listener](bool watched) {
        if (listener.complete) listener.complete(placement, watched ? ShowCompletion::Completed : ShowCompletion::Skipped);
    };
    ev.interrupted = [placement, listener] {
        if (listener.complete) listener.complete(placement, ShowCompletion::Unknown);
    };
    ev.failed = [placement, listener](const std::string& why) {
        if (listener.failure) listener.failure(placement, BackupShowError::Internal, why);
    };
    source_->Play(std::move(ev));
}

// ---- registry

namespace {
std::unique_ptr<PrimaryAdNetwork>& PrimarySlot() {
    static std::unique_ptr<PrimaryAdNetwork> n;
    return n;
}
std::unique_ptr<BackupAdNetwork>& BackupSlot() {
    static std::unique_ptr<BackupAdNetwork> n;
    return n;
}
}  // namespace

PrimaryAdNetwork& AdNetworks::Primary() {
    auto& n = PrimarySlot();
    // An empty slot is filled here, so after Reset() or SetPrimary(nullptr) the next call reads
    // the configuration again and builds a new network.
    if (!n) n = std::make_unique<PrimaryAdNetwork>(std::make_unique<LocalVideoSource>(AdsConfig::Load("primary")));
    return *n;
}
BackupAdNetwork& AdNetworks::Backup() {
    auto& n = BackupSlot();
    if (!n) n = std::make_unique<BackupAdNetwork>(std::make_unique<LocalVideoSource>(AdsConfig::Load("backup")));
    return *n;
}
// Replacing a network destroys the previous one: references taken from Primary() earlier become
// invalid, and its ads see netAlive_ expire.
void AdNetworks::SetPrimary(std::unique_ptr<PrimaryAdNetwork> n) { PrimarySlot() = std::move(n); }
void AdNetworks::SetBackup(std::unique_ptr<BackupAdNetwork> n) { BackupSlot() = std::move(n); }
void AdNetworks::Reset() {
    PrimarySlot().reset();
    BackupSlot().reset();
}

}  // namespace ae
