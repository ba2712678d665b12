/*
 * Answers typed reads from a JSON object held in memory and filled from the preference store on
 * first use. FetchAsync runs ReadFile on a worker thread and has DeviceTasks poll the future;
 * Finish then takes the result, replaces and saves the values if it succeeded, and raises the
 * event either way. The worker gets its own copy of the path and hands everything back through the
 * future, so the shared state has no lock and must stay off the worker.
 */
#include "engine/device/remote_settings.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/device/device_tasks.h"
#include "engine/store/pref_store.h"

namespace ae {
namespace {
constexpr const char* kStoreKey = "device.remoteSettings";
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

struct FetchResult {
    bool ok = false;
    nlohmann::json values;
    std::string message;
};

struct State {
    bool loaded = false;
    const PrefStore* loadedFrom = nullptr;
    nlohmann::json values = nlohmann::json::object();
    // Set from FetchAsync until Finish or ResetForTests clears it. It is shared so that polls can
    // hold it weakly and notice that their fetch is over.
    std::shared_ptr<std::future<FetchResult>> pending;
    Event<const FetchResponse&> completed;
};
State& S() {
    static State s;
    return s;
}

// The values of the last successful fetch, from the store of this run.
const nlohmann::json& Values() {
    auto& s = S();
    const PrefStore* store = &Prefs::Get();
    // The store's address is part of the check, so switching to another store reloads the values.
    if (!s.loaded || s.loadedFrom != store) {
        // Marked before parsing, so unreadable values are warned about once and not at every read.
        s.loaded = true;
        s.loadedFrom = store;
        s.values = nlohmann::json::object();
        if (store->HasKey(kStoreKey)) {
            auto j = ParseJson(store->GetString(kStoreKey));
            if (j && j->is_object())
                s.values = std::move(*j);
            else
                Log::Warn(Str("The kept remote settings (key ", kStoreKey, ") are unreadable; using defaults"));
        }
    }
    return s.values;
}

// The pointer leads into the held values and is good only until they are replaced, so callers read
// it at once.
const nlohmann::json* Find(const std::string& key) {
    auto& v = Values();
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}

void WrongType(const std::string& key, const char* want) {
    Log::Warn(Str("Remote setting \"", key, "\" is not ", want, "; using its default"));
}

// Runs on the worker thread: reads and checks the file, touches nothing shared.
FetchResult ReadFile(const std::string& path) {
    namespace fs = std::filesystem;
    FetchResult r;
    if (path.empty()) {
        r.message = "no data folder";
        return r;
    }
    // The error_code overloads report a failure here instead of throwing on the worker thread.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        r.message = "no remote settings file at " + path;
        return r;
    }
    auto size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        r.message = "remote settings file unreadable or too large: " + path;
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The buffer iterators leave the stream's flags alone, so a file that opened and was read is
    // still good; one that failed to open has its fail bit set and ends here.
    if (!in.good() && !in.eof()) {
        r.message = "could not read " + path;
        return r;
    }
    std::string why;
    auto j = ParseJson(text, &why);
    if (!j) {
        r.message = "remote settings file " + why + ": " + path;
        return r;
    }
    if (!j->is_object()) {
        r.message = "remote settings file is not a JSON object: " + path;
        return r;
    }
    r.ok = true;
    r.values = std::move(*j);
    r.message = "fetched " + path;
    return r;
}

void Finish() {
    auto& s = S();
    if (!s.pending) return;
    FetchResult r = s.pending->get();
    // Cleared before the event is raised, so a listener can start the next fetch at once.
    s.pending.reset();
    FetchResponse resp;
    resp.message = r.message;
    if (r.ok) {
        Values();  // make sure the held values belong to this store before replacing them
        s.values = std::move(r.values);
        Prefs::Get().SetString(kStoreKey, s.values.dump());
        resp.status = FetchStatus::Success;
        Log::Info("Remote settings: " + r.message);
    } else {
        resp.status = FetchStatus::Failure;
        Log::Info("Remote settings fetch failed: " + r.message);
    }
    // Raised last: after a success listeners already read the new settings, and after a failure
    // the held ones are unchanged.
    s.completed.Raise(resp);
}
}  // namespace

std::string RemoteSettings::GetString(const std::string& key, const std::string& def) {
    auto* v = Find(key);
    if (!v) return def;
    if (!v->is_string()) {
        WrongType(key, "text");
        return def;
    }
    return v->get<std::string>();
}

// A number that does not fit is not cut down: 3000000000 logs a warning and returns def. So does
// 5.0, which nlohmann parses as floating point.
int RemoteSettings::GetInt(const std::string& key, int def) {
    auto* v = Find(key);
    if (!v) return def;
    if (v->is_number_integer()) {
        auto n = v->get<long long>();
        if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
    } else if (v->is_number_unsigned()) {
        auto n = v->get<unsigned long long>();
        if (n <= static_cast<unsigned long long>(INT_MAX)) return static_cast<int>(n);
    }
    WrongType(key, "a whole number in range");
    return def;
}

float RemoteSettings::GetFloat(const std::string& key, float def) {
    auto* v = Find(key);
    if (!v) return def;
    // Whole numbers are accepted too, so 3 reads as 3.0.
    if (!v->is_number()) {
        WrongType(key, "a number");
        return def;
    }
    return v->get<float>();
}

bool RemoteSettings::GetBool(const std::string& key, bool def) {
    auto* v = Find(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    WrongType(key, "true or false");
    return def;
}

bool RemoteSettings::HasKey(const std::string& key) { return Find(key) != nullptr; }

void RemoteSettings::FetchAsync() {
    auto& s = S();
    if (!s.pending) {
        std::string dir = Prefs::DataDir();
        // An empty path is passed on so that ReadFile reports the missing folder through the usual
        // event.
        std::string path = dir.empty() ? "" : (std::filesystem::path(dir) / kFileName).string();
        // The async policy is needed: a deferred future never becomes ready under wait_for, and
        // the poll would not end.
        s.pending = std::make_shared<std::future<FetchResult>>(std::async(std::launch::async, ReadFile, path));
    }
    // Polled by this world; a fetch joined from a new world is polled there too.
    std::weak_ptr<std::future<FetchResult>> watch = s.pending;
    DeviceTasks::Of().When(
        [watch] {
            // An expired watch counts as ready, which lets a poll end when another one has
            // finished the fetch.
            auto f = watch.lock();
            return !f || f->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        },
        [watch] {
            // Several calls may watch one fetch, and the first to arrive finishes it. For the
            // others the watch is null: it differs from a newer fetch, which is left alone, or
            // equals an empty pending, where Finish returns at once.
            if (watch.lock() == S().pending) Finish();
        });
}

bool RemoteSettings::Fetching() { return S().pending != nullptr; }

Event<const FetchResponse&>& RemoteSettings::fetchCompleted() { return S().completed; }

void RemoteSettings::ResetForTests() {
    auto& s = S();
    if (s.pending) s.pending->wait();
    s.pending.reset();
    // Only memory is reset; the next read loads whatever the store still keeps.
    s.loaded = false;
    s.loadedFrom = nullptr;
    s.values = nlohmann::json::object();
    s.completed.Clear();
}

}  // namespace ae
