#pragma once
// Remote settings: typed reads with a default, answered from the values of the last successful
// fetch (kept in the preference store across runs). A fetch reads remote-settings.json from the
// data folder on a worker thread and finishes on the main thread in a later frame, raising
// fetchCompleted with its status.
#include <string>

#include "engine/core/event.h"

namespace ae {

enum class FetchStatus { Success, Failure };

struct FetchResponse {
    FetchStatus status = FetchStatus::Failure;
    std::string message;
};

class RemoteSettings {
public:
    static constexpr const char* kFileName = "remote-settings.json";

    // A key that is absent, or holds a value of another type, reads as def.
    static std::string GetString(const std::string& key, const std::string& def);
    static int GetInt(const std::string& key, int def);
    static float GetFloat(const std::string& key, float def);
    static bool GetBool(const std::string& key, bool def);
    static bool HasKey(const std::string& key);

    // Starts a fetch (a fetch under way is joined). Needs a running world to finish.
    static void FetchAsync();
    static bool Fetching();
    static Event<const FetchResponse&>& fetchCompleted();

    // Tests: waits for a fetch under way, drops the held values and the listeners.
    static void ResetForTests();
};

}  // namespace ae
