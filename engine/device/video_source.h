#pragma once
// Where the advertising networks' rewarded videos come from on this device: the local source (a
// full-screen video panel, with fill, failures and latency set in ads.json of the data folder) or
// a scripted source for tests. Every answer comes later, on the main thread.
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "engine/core/assets.h"

namespace ae {

// How one network behaves on this device.
struct AdsConfig {
    float fillRate = 1.f;      // chance that a load finds a video
    float loadLatency = 0.5f;  // seconds from load to its answer
    float loadFailRate = 0.f;  // chance that a load fails with a network error
    float showFailRate = 0.f;  // chance that a show cannot start
    bool initFails = false;    // initialisation reports an error
    float videoSeconds = 5.f;  // length of a video
    unsigned seed = 1;         // of the draws above

    static constexpr const char* kFileName = "ads.json";
    // The top-level values of ads.json, then those of its object named `network`. A missing file
    // gives the defaults; a bad value is logged and keeps its default.
    static AdsConfig Load(const std::string& network);
    static AdsConfig FromJson(const Json& j, const std::string& network, AdsConfig base);
    static AdsConfig FromJson(const Json& j, const std::string& network) { return FromJson(j, network, AdsConfig()); }
};

class VideoSource {
public:
    struct PlayEvents {
        std::function<void()> started;
        std::function<void()> earned;                    // watched to the end
        std::function<void(bool watched)> closed;        // the player closed it
        std::function<void()> interrupted;               // ended in an unknown state
        std::function<void(const std::string&)> failed;  // could not start
    };
    virtual ~VideoSource() = default;
    virtual void Initialise(std::function<void(bool ok, const std::string& why)> done) = 0;
    virtual void Load(std::function<void(bool filled, const std::string& why)> done) = 0;
    virtual void Play(PlayEvents events) = 0;
    // Test mode: every load fills and every show starts.
    virtual void SetTestMode(bool on) { testMode_ = on; }
    bool testMode() const { return testMode_; }

protected:
    bool testMode_ = false;
};

// The local network: draws fill and failures from its config and shows the video panel.
class LocalVideoSource : public VideoSource {
public:
    explicit LocalVideoSource(AdsConfig config) : config_(config), rng_(config.seed) {}
    void Initialise(std::function<void(bool, const std::string&)> done) override;
    void Load(std::function<void(bool, const std::string&)> done) override;
    void Play(PlayEvents events) override;
    const AdsConfig& config() const { return config_; }

private:
    bool Draw(float chance);
    AdsConfig config_;
    std::mt19937 rng_;
};

// Tests: each load and each show takes the next scripted outcome (or the default).
class ScriptedVideoSource : public VideoSource {
public:
    enum class LoadOutcome { Fill, NoFill, Error };
    enum class PlayOutcome {
        Watch,      // started, earned, closed watched
        WatchLate,  // started, closed watched, then earned
        Skip,       // started, closed early
        Fail,       // could not start
        Interrupt,  // started, ended in an unknown state
        Hold,       // started; stays on until EndHeld
    };
    bool initOk = true;
    float loadDelay = 0;  // seconds; 0 answers in the next frame
    std::deque<LoadOutcome> loads;
    LoadOutcome defaultLoad = LoadOutcome::Fill;
    std::deque<PlayOutcome> plays;
    PlayOutcome defaultPlay = PlayOutcome::Watch;
    int initCount = 0, loadCount = 0, playCount = 0;

    void Initialise(std::function<void(bool, const std::string&)> done) override;
    void Load(std::function<void(bool, const std::string&)> done) override;
    void Play(PlayEvents events) override;
    bool holding() const { return static_cast<bool>(held_.closed); }
    // Ends a held video: watched to its reward and closed, or closed early.
    void EndHeld(bool watched);

private:
    PlayEvents held_;
};

}  // namespace ae
