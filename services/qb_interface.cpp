/*
 * Decides which ad network serves a rewarded video, guards against overlapping shows and counts
 * the paid ones per day. Awake registers the single hub and reads its saved flags; Start then
 * waits briefly before it subscribes to an ad adapter and compares versions, so that remote
 * settings can arrive first. A show wraps the caller's callback in a handler, and the handler's
 * call to RewardCallBack is what frees the hub for the next show. The dialogs, links and developer
 * mode work on the same hub's fields.
 */
#include "services/qb_interface.h"

#include <cctype>

#include "data/db_hooks.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/app_identity.h"
#include "engine/device/clock.h"
#include "engine/device/dialog.h"
#include "engine/device/links.h"
#include "engine/store/pref_store.h"
#include "services/qb_ads.h"
#include "services/qb_ads_backup.h"
#include "services/qb_fps.h"

namespace {
constexpr const char* kDashes = "----------------------------------";  // 34

// Text order ignoring case (ASCII).
int CompareNoCase(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        int x = std::tolower(static_cast<unsigned char>(a[i])), y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // With an equal common part the shorter text comes first: "1.2" sorts before "1.2.1".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}
}  // namespace

void QB_Interface::Awake() {
    // The game state asks the hub about the rate prompt.
    auto& hooks = DbHooks::Get();
    // The hooks look up the hub when they are called, so they reach the registered one even if a
    // duplicate installed them last. Without a hub the answer is false.
    hooks.hubNotRated = [] {
        auto* hub = Current();
        return hub && !hub->rated;
    };
    hooks.setHubRated = [] {
        if (auto* hub = Current()) hub->rated = true;
    };
    ae::Time::SetTargetFrameRate(60);
    devCount = 0;
    devCount2 = 0;
    if (current_ && current_.get() != this) {
        // A second hub: its object goes at once and never starts.
        gameObject()->SetActive(false);
        ae::Destroy(gameObject());
        return;
    }
    current_ = this;
    ae::DontDestroyOnLoad(gameObject());
    OnRewardLoaded.Subscribe([](bool) {});
    Init();
}

void QB_Interface::Start() {
    // The network choice is read after the delay, which gives QB_Remote's start time to set
    // backupAds. The version check waits longer for the same reason.
    Invoke([this] { InitAds(); }, 0.1f);
    Invoke([this] { ShowUpdateDialog(); }, 1.f);
    CheckDevMode();
}

void QB_Interface::OnDestroy() {
    // The subscription captures this, so it must not outlive the hub. loadedFromBackup_ names the
    // adapter that issued the token, since a later fetch may have changed the network choice.
    if (loadedToken_) {
        if (loadedFromBackup_) {
            if (auto* b = QB_Ads_Backup::Current()) b->RemoveRewardLoaded(loadedToken_);
        } else if (auto* a = QB_Ads::Current()) {
            a->RemoveRewardLoaded(loadedToken_);
        }
    }
}

void QB_Interface::Init() {
    auto& store = ae::Prefs::Get();
    notifyState = store.GetInt("isNotify", 1) == 1;
    rated = store.GetInt("isRated", 0) == 1;
    // checkNewDay stores today's number as it answers, so a second call on the same day returns
    // false. The count must be reset on this one answer.
    if (checkNewDay()) {
        numRewardToday = 0;
        store.SetInt("numRewardToday", 0);
    } else {
        numRewardToday = store.GetInt("numRewardToday", 0);
    }
}

bool QB_Interface::checkNewDay() {
    auto& store = ae::Prefs::Get();
    int saved = store.GetInt("dayofyear", 0);
    int today = ae::Clock::SteadyNow().dayOfYear();
    // Any difference counts as a new day, so going from day 365 to day 1 resets the count too.
    if (saved == today) return false;
    store.SetInt("dayofyear", today);
    return true;
}

// With a cap of 3, counts 0 to 2 allow a video and 3 does not; a cap of 0 allows none.
bool QB_Interface::canRewardView() const { return maxRewardPerDay == -1 || numRewardToday < maxRewardPerDay; }

void QB_Interface::Reward_Show(RewardCallback callback) {
    if (isRewardPlaying) {
        // Another video is under way: the caller still gets its answer.
        ae::Log::Info("Rewarded video refused: another one is showing");
        // This refusal must not go through the handler below: RewardCallBack would clear
        // isRewardPlaying while the first video is still showing.
        if (callback) callback(false);
        return;
    }
    isRewardPlaying = true;
    ae::Ref<QB_Interface> self(this);
    // The callback runs while isRewardPlaying is still set, so a show requested from inside it is
    // refused. The caller gets its answer even if the hub is gone by then.
    auto handler = [self, callback](bool result) {
        // What the video pays and the day's count of videos commit together.
        ae::PrefStore::Batch batch(ae::Prefs::Get());
        if (callback) callback(result);
        if (self) self->RewardCallBack(result);
    };
    if (maxRewardPerDay != -1 && numRewardToday >= maxRewardPerDay) {
        ae::Log::Info(ae::Str("Rewarded video refused: today's ", maxRewardPerDay, " videos are used up"));
        // Refusals from here on use the handler, because the flag is already set and must be
        // cleared again.
        handler(false);
        return;
    }
    if (UsesBackupNetwork()) {
        auto* backup = QB_Ads_Backup::Current();
        if (!backup) {
            ae::Log::Warn("Rewarded video: no backup network adapter");
            handler(false);
            return;
        }
        // The show listener answers through this field, so it is set before Show.
        backup->OnRewardResult = handler;
        ae::AdNetworks::Backup().Show(QB_Ads_Backup::RewardPlasceId, backup->ShowListener());
    } else {
        auto* primary = QB_Ads::Current();
        if (!primary) {
            ae::Log::Warn("Rewarded video: no primary network adapter");
            handler(false);
            return;
        }
        primary->Reward_Show(handler);
    }
}

void QB_Interface::RewardCallBack(bool stt) {
    isRewardPlaying = false;
    // Only successful videos use up the daily cap; a failed one just releases the guard.
    if (stt) {
        ++numRewardToday;
        ae::Prefs::Get().SetInt("numRewardToday", numRewardToday);
    }
}

void QB_Interface::Reward_Reload() {
    if (auto* a = QB_Ads::Current()) a->Reward_Request();
}

void QB_Interface::InitAds() {
    if (UsesBackupNetwork()) {
        if (auto* b = QB_Ads_Backup::Current()) {
            loadedToken_ = b->AddRewardLoaded([this](bool v) { RewardAdsLoaded(v); });
            loadedFromBackup_ = true;
        }
    } else if (auto* a = QB_Ads::Current()) {
        loadedToken_ = a->AddRewardLoaded([this](bool v) { RewardAdsLoaded(v); });
        loadedFromBackup_ = false;
    }
}

void QB_Interface::RewardAdsLoaded(bool loaded) {
    // Set before the event is raised, so listeners that read the field see the new value.
    RewardLoaded = loaded;
    OnRewardLoaded.Raise(loaded);
}

void QB_Interface::RegisterAdsAvailableCallback(std::function<void(bool)> cb) {
    // Each registration overwrites lastToken_; a caller that wants to unsubscribe later must read
    // it before the next one registers.
    lastToken_ = OnRewardLoaded.Subscribe(std::move(cb));
}

void QB_Interface::UnRegisterAdsAvailableCallback(ae::EventToken token) { OnRewardLoaded.Unsubscribe(token); }

std::string QB_Interface::StorePageLink() { return "market://details?id=" + ae::AppIdentity::Identifier(); }

std::string QB_Interface::UpdateMessage() const {
    std::string msg = ae::AppIdentity::ProductName() + " new version available!\r\n" + kDashes;
    std::size_t start = 0;
    // The loop runs up to and including size() so that the last piece, which has no ';' after it,
    // is handled. "a;;b" gives lines for a and b and skips the empty piece; an empty note adds no
    // line.
    while (start <= UpdateNote.size()) {
        std::size_t end = UpdateNote.find(';', start);
        if (end == std::string::npos) end = UpdateNote.size();
        std::string piece = UpdateNote.substr(start, end - start);
        if (!piece.empty()) msg += "\r\n       " + piece;
        start = end + 1;
    }
    return msg;
}

std::string QB_Interface::RateTitle() { return ae::AppIdentity::ProductName() + " " + "Rating!"; }

std::string QB_Interface::RateMessage() {
    return std::string(kDashes) + "\r\nIf you enjoy" + " " + ae::AppIdentity::ProductName() + ", " +
           "please take a moment to rate it.\r\nThanks for your support!";
}

void QB_Interface::ShowUpdateDialog() {
    // An empty Version means that no newer version is known. The dialog appears only if the
    // running version sorts before it.
    if (Version.empty() || CompareNoCase(ae::AppIdentity::Version(), Version) >= 0) return;
    ae::TwoButtonDialog::Show("Update Required", UpdateMessage(),
                              {"UPDATE NOW", [] { ae::Links::Open(StorePageLink()); }},
                              {"LATER", [] { ae::Log::Info("Later button pressed"); }});
}

void QB_Interface::ShowRateUsDialog() {
    ae::Ref<QB_Interface> self(this);
    ae::TwoButtonDialog::Show(RateTitle(), RateMessage(), {"RATE NOW", [self] {
                                                               if (self) self->OnRate();
                                                           }},
                              {"LATER", [] { ae::Log::Info("Later button pressed"); }});
}

void QB_Interface::OnRate() {
    rated = true;
    ae::Prefs::Get().SetInt("isRated", 1);
    ae::Links::Open(StorePageLink());
}

void QB_Interface::OnMoreGame() { ae::Links::Open(linkMoreAndroid); }
void QB_Interface::OnFanPage() { ae::Links::Open(linkPage); }
void QB_Interface::OnPrivacy() { ae::Links::Open(linkPrivacy); }

void QB_Interface::CheckDevMode() {
    // Both counts must match exactly: 7 and 3 open the mode by default, 8 and 3 do not. Once on,
    // it is not switched off here, and the two tools below follow it either way.
    if (!devMode) devMode = devCount == devTapsNeeded && devCount2 == devTaps2Needed;
    if (auto* fps = GetComponent<QB_FPS>()) fps->SetEnabled(devMode);
    if (reporter) reporter->SetActive(devMode);
}
