/*
 * Provides two sources of rewarded videos: a local one, which draws its failures by chance and
 * plays through VideoPanel, and a scripted one, which takes its outcomes from queues. Initialise
 * and Load answer through a DeviceTasks callback and not from inside the call, and so do failed
 * plays. EndHeld is the exception and calls the held events directly. The local source's settings
 * start from defaults, which the config file's top level and then its section for the network
 * override.
 */
#include "engine/device/video_source.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/device/device_tasks.h"
#include "engine/device/video_panel.h"
#include "engine/store/pref_store.h"

namespace ae {
namespace {
// An absent key is passed over silently. A bad value such as 1.5 is logged and leaves out as it
// was, which may be a value set by an earlier layer.
void ReadChance(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 1)
        out = it->get<float>();
    else
        Log::Warn(Str(AdsConfig::kFileName, ": \"", key, "\" must be a number from 0 to 1; kept ", out));
}
void ReadSeconds(const Json& j, const char* key, float& out, double max) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The limit itself is allowed: with a max of 60, 60 is taken and 61 is refused.
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= max)
        out = it->get<float>();
    else
        Log::Warn(Str(AdsConfig::kFileName, ": \"", key, "\" must be seconds from 0 to ", max, "; kept ", out));
}
void Apply(const Json& j, AdsConfig& c) {
    ReadChance(j, "fillRate", c.fillRate);
    ReadChance(j, "loadFailRate", c.loadFailRate);
    ReadChance(j, "showFailRate", c.showFailRate);
    ReadSeconds(j, "loadLatency", c.loadLatency, 60);
    ReadSeconds(j, "videoSeconds", c.videoSeconds, 120);
    if (auto it = j.find("initFails"); it != j.end()) {
        if (it->is_boolean())
            c.initFails = it->get<bool>();
        else
            Log::Warn(Str(AdsConfig::kFileName, ": \"initFails\" must be true or false"));
    }
    if (auto it = j.find("seed"); it != j.end()) {
        // The nlohmann parser marks non-negative whole numbers as unsigned, so -1 and 2.0 are
        // refused here.
        if (it->is_number_unsigned())
            c.seed = static_cast<unsigned>(it->get<std::uint64_t>());
        else
            Log::Warn(Str(AdsConfig::kFileName, ": \"seed\" must be a whole number"));
    }
}
}  // namespace

AdsConfig AdsConfig::FromJson(const Json& j, const std::string& network, AdsConfig base) {
    if (!j.is_object()) {
        Log::Warn(Str(kFileName, " is not a JSON object; using the defaults"));
        return base;
    }
    // The general values go in first so that the network's own can override them: fillRate 0.5 at
    // the top and 0.9 in the section gives 0.9, while keys absent from the section keep the
    // top-level value.
    Apply(j, base);
    if (auto it = j.find(network); it != j.end()) {
        if (it->is_object())
            Apply(*it, base);
        else
            Log::Warn(Str(kFileName, ": \"", network, "\" must be an object"));
    }
    return base;
}

AdsConfig AdsConfig::Load(const std::string& network) {
    std::string dir = Prefs::DataDir();
    // Having no data folder or no file is normal and gives the defaults without a warning; a file
    // that is present but unusable is logged.
    if (dir.empty()) return {};
    auto path = std::filesystem::path(dir) / kFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    // The size call stands before the ec test because it is what sets ec. A file of exactly
    // 1048576 bytes is still read.
    if (std::filesystem::file_size(path, ec) > (1u << 20) || ec) {
        Log::Warn(Str(path.string(), " is unreadable or too large; using the defaults"));
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto j = ParseJson(text, &why);
    if (!j) {
        Log::Warn(Str(path.string(), " ", why, "; using the defaults"));
        return {};
    }
    return FromJson(*j, network);
}

// ---- local

bool LocalVideoSource::Draw(float chance) {
    // The ends are decided without the generator, so 0 and 1 are exact and use up no random
    // number.
    if (chance <= 0) return false;
    if (chance >= 1) return true;
    return std::uniform_real_distribution<float>(0.f, 1.f)(rng_) < chance;
}

void LocalVideoSource::Initialise(std::function<void(bool, const std::string&)> done) {
    bool ok = !config_.initFails;
    DeviceTasks::Of().After(0, [done = std::move(done), ok] { done(ok, ok ? "" : "initialisation refused"); });
}

void LocalVideoSource::Load(std::function<void(bool, const std::string&)> done) {
    // Both draws happen at the call, not in the task, and an error skips the fill draw. A fail
    // rate of 0.1 with a fill rate of 0.5 fills 0.9 * 0.5 = 45% of loads. Test mode draws nothing
    // and fills each time.
    bool error = !testMode_ && Draw(config_.loadFailRate);
    bool filled = testMode_ || (!error && Draw(config_.fillRate));
    DeviceTasks::Of().After(config_.loadLatency, [done = std::move(done), error, filled] {
        done(filled, filled ? "" : error ? "network error" : "no fill");
    });
}

void LocalVideoSource::Play(PlayEvents events) {
    // Drawn before a panel exists, so a failed play reports failed without started.
    if (!testMode_ && Draw(config_.showFailRate)) {
        DeviceTasks::Of().After(0, [events = std::move(events)] {
            if (events.failed) events.failed("the video could not start");
        });
        return;
    }
    VideoPanel::Open(config_.videoSeconds, testMode_, std::move(events));
}

// ---- scripted

void ScriptedVideoSource::Initialise(std::function<void(bool, const std::string&)> done) {
    ++initCount;
    bool ok = initOk;
    DeviceTasks::Of().After(0, [done = std::move(done), ok] { done(ok, ok ? "" : "scripted failure"); });
}

void ScriptedVideoSource::Load(std::function<void(bool, const std::string&)> done) {
    ++loadCount;
    LoadOutcome o = defaultLoad;
    // Queued outcomes are used up in order, one per load, and then defaultLoad applies: with one
    // entry queued, the second load already gets the default.
    if (!loads.empty()) {
        o = loads.front();
        loads.pop_front();
    }
    DeviceTasks::Of().After(loadDelay, [done = std::move(done), o] {
        done(o == LoadOutcome::Fill, o == LoadOutcome::Fill ? "" : o == LoadOutcome::NoFill ? "no fill" : "network error");
    });
}

void ScriptedVideoSource::Play(PlayEvents ev) {
    ++playCount;
    PlayOutcome o = defaultPlay;
    if (!plays.empty()) {
        o = plays.front();
        plays.pop_front();
    }
    auto& tasks = DeviceTasks::Of();
    if (o == PlayOutcome::Fail) {
        tasks.After(0, [ev] {
            if (ev.failed) ev.failed("scripted show failure");
        });
        return;
    }
    if (o == PlayOutcome::Hold) {
        // Only started is reported; the other events wait for EndHeld. A second held play replaces
        // the events kept here.
        held_ = ev;
        tasks.After(0, [ev] {
            if (ev.started) ev.started();
        });
        return;
    }
    // Started in the next frame, ended in the frame after.
    tasks.After(0, [ev, o] {
        if (ev.started) ev.started();
        // Scheduled from inside the first task so that the ending cannot come before started.
        DeviceTasks::Of().After(0, [ev, o] {
            if (o == PlayOutcome::Watch) {
                if (ev.earned) ev.earned();
                if (ev.closed) ev.closed(true);
            } else if (o == PlayOutcome::WatchLate) {
                // The reverse of Watch: closed(true) arrives before earned, which exercises a
                // reward that comes after the closing.
                if (ev.closed) ev.closed(true);
                if (ev.earned) ev.earned();
            } else if (o == PlayOutcome::Skip) {
                if (ev.closed) ev.closed(false);
            } else if (ev.interrupted) {
                // The remaining outcome reports neither earned nor closed after started.
                ev.interrupted();
            }
        });
    });
}

void ScriptedVideoSource::EndHeld(bool watched) {
    // Emptied before the callbacks run, so a handler that begins another held play does not have
    // its events wiped, and a second EndHeld finds nothing to call.
    PlayEvents ev = std::move(held_);
    held_ = {};
    if (watched && ev.earned) ev.earned();
    if (ev.closed) ev.closed(watched);
}

}  // namespace ae
