#pragma once
// Local notifications: channels, notifications scheduled at a local date and time, cancel all, and
// the notification that opened the application. The schedule is kept in the preference store, so
// it outlives the run; on this device nothing shows them, and `--opened-from CHANNEL` starts the
// game as if the player had tapped that channel's notification.
#include <optional>
#include <string>
#include <vector>

#include "engine/device/clock.h"

namespace ae {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;  // 0 none .. 4 high
    std::string description;
};

struct LocalNotification {
    int id = 0;  // given when scheduled
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
    DateTime fireTime;  // local date and time
};

class Notifications {
public:
    // Registers (or re-registers) a channel; ids are short names of letters, digits, '_', '-', '.'.
    static bool RegisterChannel(const NotificationChannel& channel);
    static std::optional<NotificationChannel> Channel(const std::string& id);
    // Schedules n on a registered channel; returns its id, or -1 (logged) when the channel is unknown.
    static int Send(LocalNotification n, const std::string& channelId);
    // Cancels every scheduled or shown notification of the application.
    static void CancelAll();
    static std::vector<LocalNotification> Scheduled();

    // The notification that opened the application, if any.
    static std::optional<LocalNotification> OpenedFrom();
    // Start-up: the application was opened from a notification of this channel. The text comes from
    // the command line: an id that is not a channel name is logged and ignored.
    static bool SetOpenedFrom(const std::string& channelId);
    static bool IsChannelId(const std::string& id);

    // Tests: forgets the channels and the opening notification (the stored schedule stays).
    static void ResetForTests();
};

}  // namespace ae
