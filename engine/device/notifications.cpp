/*
 * Keeps the notification schedule as a JSON array under one preference key, while channels and the
 * opening notification live only in memory. The schedule is not cached: Send loads the list,
 * appends to it and writes it all back, and Scheduled reads it afresh. Channels must therefore be
 * registered again in each run before Send accepts them, even if stored entries already name them.
 * SetOpenedFrom picks from the same stored list but does not need a registered channel.
 */
#include "engine/device/notifications.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"

namespace ae {
namespace {
constexpr const char* kKey = "device.notifications";

struct State {
    std::map<std::string, NotificationChannel> channels;
    std::optional<LocalNotification> opened;
};
State& S() {
    static State s;
    return s;
}

nlohmann::json ToJson(const LocalNotification& n) {
    // Each element is a pair that begins with a string, which is what makes nlohmann build an
    // object here and not an array.
    return {{"id", n.id},
            {"channel", n.channel},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"intentData", n.intentData},
            {"fire", n.fireTime.ToSeconds()}};
}

// The id, channel and fire time are required, while absent texts read as empty. A field of the
// wrong type throws too, so one bad entry loses only itself.
std::optional<LocalNotification> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    LocalNotification n;
    try {
        n.id = j.at("id").get<int>();
        n.channel = j.at("channel").get<std::string>();
        n.title = j.value("title", "");
        n.text = j.value("text", "");
        n.smallIcon = j.value("smallIcon", "");
        n.largeIcon = j.value("largeIcon", "");
        n.intentData = j.value("intentData", "");
        n.fireTime = DateTime::FromSeconds(j.at("fire").get<std::int64_t>());
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return n;
}

// An absent key is an ordinary empty schedule and is not logged. Entries dropped here disappear
// from the store at the next Send, which saves the list this returns.
std::vector<LocalNotification> Load() {
    std::vector<LocalNotification> out;
    auto& store = Prefs::Get();
    if (!store.HasKey(kKey)) return out;
    auto j = ParseJson(store.GetString(kKey));
    if (!j || !j->is_array()) {
        Log::Warn(Str("The stored notification schedule (key ", kKey, ") is unreadable; starting empty"));
        return out;
    }
    for (auto& e : *j) {
        if (auto n = FromJson(e))
            out.push_back(*n);
        else
            Log::Warn("A stored notification is unreadable and was dropped");
    }
    return out;
}

void Save(const std::vector<LocalNotification>& list) {
    auto j = nlohmann::json::array();
    for (auto& n : list) j.push_back(ToJson(n));
    Prefs::Get().SetString(kKey, j.dump());
}
}  // namespace

bool Notifications::IsChannelId(const std::string& id) {
    if (id.empty() || id.size() > 32) return false;
    // isalnum is undefined for negative values other than EOF, hence the unsigned char.
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

bool Notifications::RegisterChannel(const NotificationChannel& channel) {
    if (!IsChannelId(channel.id)) {
        Log::Warn(Str("Notification channel id refused: \"", channel.id.substr(0, 40), "\""));
        return false;
    }
    S().channels[channel.id] = channel;
    return true;
}

std::optional<NotificationChannel> Notifications::Channel(const std::string& id) {
    auto it = S().channels.find(id);
    if (it == S().channels.end()) return std::nullopt;
    return it->second;
}

int Notifications::Send(LocalNotification n, const std::string& channelId) {
    if (!S().channels.count(channelId)) {
        Log::Warn(Str("Notification not scheduled: no channel \"", channelId.substr(0, 40), "\""));
        return -1;
    }
    auto list = Load();
    int id = 1;
    // One past the highest stored id, so ids 2 and 5 give 6. After CancelAll the numbering starts
    // at 1 again.
    for (auto& e : list) id = std::max(id, e.id + 1);
    n.id = id;
    n.channel = channelId;
    list.push_back(n);
    Save(list);
    Log::Info(Str("Notification ", id, " on ", channelId, " at ", Clock::GeneralText(n.fireTime), ": ", n.title));
    return id;
}

void Notifications::CancelAll() {
    if (Prefs::Get().HasKey(kKey)) Prefs::Get().DeleteKey(kKey);
}

std::vector<LocalNotification> Notifications::Scheduled() { return Load(); }

std::optional<LocalNotification> Notifications::OpenedFrom() { return S().opened; }

bool Notifications::SetOpenedFrom(const std::string& channelId) {
    if (!IsChannelId(channelId)) {
        Log::Warn(Str("--opened-from: \"", channelId.substr(0, 40), "\" is not a channel name; ignored"));
        return false;
    }
    // The one the player would have tapped: the latest of that channel already due, else its first.
    std::optional<LocalNotification> best;
    const auto now = Clock::Now();
    for (auto& n : Load()) {
        if (n.channel != channelId) continue;
        // The first match in stored order is the fallback, and only a notification already due can
        // replace it. With now at 100 and fire times 120, 60, 90 and 110, best goes from 120 to 60
        // to 90 and stays there.
        if (!best || (n.fireTime <= now && (best->fireTime > now || n.fireTime > best->fireTime))) best = n;
    }
    if (!best) {
        // With nothing stored for the channel, the game still gets a notification that carries the
        // channel and default values.
        best = LocalNotification{};
        best->channel = channelId;
    }
    S().opened = best;
    Log::Info(Str("Opened from a notification on channel ", channelId));
    return true;
}

void Notifications::ResetForTests() {
    S().channels.clear();
    S().opened.reset();
}

}  // namespace ae
