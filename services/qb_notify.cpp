/*
 * Plans reminders when the game is paused and clears them when it resumes, as long as the hub's
 * notifyState is on. Notify picks the texts and one jitter, the Delay functions turn the local
 * time into seconds to wait, and InitNotify hands each reminder to the system.
 */
#include "services/qb_notify.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/notifications.h"
#include "services/qb_interface.h"

void QB_Notify::Awake() {
    if (current_ && current_.get() != this) {
        gameObject()->SetActive(false);
        ae::Destroy(gameObject());
    } else {
        current_ = this;
    }
    // Both copies look at how the game was opened.
    auto opened = ae::Notifications::OpenedFrom();
    if (opened && opened->channel == "C5") {
        if (auto* hub = QB_Interface::Current())
            hub->first_page_id = 1;
        else
            ae::Log::Warn("QB_Notify: opened from the free-spin reminder, but there is no services hub");
    }
}

void QB_Notify::OnApplicationPause(bool paused) {
    auto* hub = QB_Interface::Current();
    if (!hub || !hub->notifyState) return;
    if (paused)
        Notify();
    else
        ae::Notifications::CancelAll();
}

long long QB_Notify::DelayC2(const ae::DateTime& now, int j) {
    // Aims at 20:00 today, or tomorrow once that hour has begun; 158400 is 72000 plus a day. At
    // 18:30 with j = 60 the wait is 5460 s.
    long long b = now.hour < 20 ? 72000 : 158400;
    return j + b - now.hour * 3600LL - now.minute * 60LL - now.second;
}

long long QB_Notify::DelayC3(const ae::DateTime& now, int j) {
    // Aims at 09:00 on day 0 of the week; 637200 is that time plus seven days. Day 3 at 12:00 with
    // j = 0 gives 334800 s, or 93 hours.
    long long e = now.dayOfWeek() == 0 && now.hour < 9 ? 32400 : 637200;
    return j + e - now.dayOfWeek() * 86400LL - now.hour * 3600LL - now.minute * 60LL - now.second;
}

long long QB_Notify::DelayC5(const ae::DateTime& now) {
    ae::DateTime t = now.AddSeconds(4 * 3600);
    // Four hours ahead, but moved past the night to between 6:00 and 7:00. At 19:30 the wait is 11
    // hours; at 21:30 it is 4 + 5 hours, and both end at 6:30.
    long long d = t.hour < 23 ? 14400 : 39600;
    if (t.hour <= 5) d += (6 - t.hour) * 3600LL;
    return d;
}

void QB_Notify::Notify() {
    rand_time = ae::Random::Range(-300, 300);
    const ae::DateTime now = ae::Clock::Now();

    std::string title, text;
    if (ae::Random::Range(0, 2) == 1) {
        title = "Tournament";
        text = "Defeat all fighter to become great fighter!";
    } else {
        // id must stay within 1 to 5, as id - 1 indexes the five villains. The tournament branch
        // leaves id and Title at their earlier values.
        id = ae::Random::Range(1, 6);
        Title = std::string(kVillains[id - 1]) + " Is Comming";
        title = Title;
        text = "Protect the Earth now!!";
    }
    InitNotify("C2", title, text, static_cast<double>(DelayC2(now, rand_time)), "icon_0", "icon_1");
    InitNotify("C3", kTournament, "Fight to become the champion!!", static_cast<double>(DelayC3(now, rand_time)),
               "icon_0", "icon_1");
    InitNotify("C5", "Free Lucky Spin!", "Come back and try your luck!", static_cast<double>(DelayC5(now)), "icon_0",
               "icon_1");
}

void QB_Notify::InitNotify(const std::string& channelId, const std::string& title, const std::string& bodyText,
                           double time, const std::string& smallIcon, const std::string& largeIcon) {
    // Android needs the channel to exist before a notification is posted on it; registering the
    // same id again is harmless.
    ae::Notifications::RegisterChannel({channelId, "Default Channel", 4, "Generic notifications"});
    ae::LocalNotification n;
    n.title = title;
    n.text = bodyText;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.intentData = "data_string";
    n.fireTime = ae::Clock::Now().AddSeconds(static_cast<std::int64_t>(time));
    ae::Notifications::Send(n, channelId);
}
