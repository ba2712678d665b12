#pragma once
// The two rewarded-video networks of this device, each with its own small contract. Both get their
// videos from a VideoSource (the local panel by default, a scripted one in tests) and answer on
// the main thread in a later frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/device/video_source.h"

namespace ae {

// ---- primary network: initialise, then one rewarded-video object per request

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    Event<> loaded;
    Event<const std::string&> loadFailed;
    Event<> opening;
    Event<const std::string&> showFailed;
    Event<int, const std::string&> earned;  // amount, type
    Event<> closed;

    const std::string& unitId() const { return unitId_; }
    // Loads a video (an empty request). A second load while one is under way is ignored.
    void Load();
    bool IsLoaded() const { return state_ == State::Loaded; }
    // Shows the loaded video; without one, showFailed is raised in the next frame.
    void Show();

private:
    friend class PrimaryAdNetwork;
    enum class State { Idle, Loading, Loaded, Showing, Used };
    RewardedAd(class PrimaryAdNetwork& net, std::weak_ptr<bool> netAlive, std::string unitId)
        : net_(net), netAlive_(std::move(netAlive)), unitId_(std::move(unitId)) {}
    PrimaryAdNetwork& net_;
    std::weak_ptr<bool> netAlive_;
    std::string unitId_;
    State state_ = State::Idle;
};

class PrimaryAdNetwork {
public:
    explicit PrimaryAdNetwork(std::unique_ptr<VideoSource> source);
    // Sets the network up; onComplete runs on the main thread once it is done (also on failure,
    // after which every load fails).
    void Initialise(std::function<void()> onComplete);
    bool initialised() const { return initialised_; }
    int initialiseCalls() const { return initCalls_; }
    std::shared_ptr<RewardedAd> NewRewardedAd(const std::string& unitId);
    VideoSource& source() { return *source_; }

private:
    friend class RewardedAd;
    std::unique_ptr<VideoSource> source_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialised_ = false;
    int initCalls_ = 0;
};

// ---- backup network: placements, with listeners for initialisation, load and show

enum class BackupInitError { Internal };
enum class BackupLoadError { NotInitialised, NoFill, Internal };
enum class BackupShowError { NotInitialised, NotReady, Internal };
enum class ShowCompletion { Completed, Skipped, Unknown };
const char* ToText(BackupLoadError e);
const char* ToText(BackupShowError e);
const char* ToText(BackupInitError e);

struct BackupInitListener {
    std::function<void()> complete;
    std::function<void(BackupInitError, const std::string&)> failed;
};
struct BackupLoadListener {
    std::function<void(const std::string& placement)> loaded;
    std::function<void(const std::string& placement, BackupLoadError, const std::string&)> failed;
};
struct BackupShowListener {
    std::function<void(const std::string& placement, BackupShowError, const std::string&)> failure;
    std::function<void(const std::string& placement)> start;
    std::function<void(const std::string& placement)> click;
    std::function<void(const std::string& placement, ShowCompletion)> complete;
};

class BackupAdNetwork {
public:
    explicit BackupAdNetwork(std::unique_ptr<VideoSource> source);
    void Initialise(const std::string& gameId, bool testMode, BackupInitListener listener);
    bool initialised() const { return initialised_; }
    bool testMode() const { return testMode_; }
    int initialiseCalls() const { return initCalls_; }
    const std::string& gameId() const { return gameId_; }
    void Load(const std::string& placement, BackupLoadListener listener);
    bool IsReady(const std::string& placement) const;
    void Show(const std::string& placement, BackupShowListener listener);
    VideoSource& source() { return *source_; }

private:
    std::unique_ptr<VideoSource> source_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialised_ = false;
    bool testMode_ = false;
    int initCalls_ = 0;
    std::string gameId_;
    std::string readyPlacement_;
    bool ready_ = false;
    bool loading_ = false;
};

// The networks the game uses. Made on first use with the local source (ads.json, sections
// "primary" and "backup"); tests install their own.
class AdNetworks {
public:
    static PrimaryAdNetwork& Primary();
    static BackupAdNetwork& Backup();
    static void SetPrimary(std::unique_ptr<PrimaryAdNetwork> n);
    static void SetBackup(std::unique_ptr<BackupAdNetwork> n);
    static void Reset();
};

}  // namespace ae
