/*
 * Checks the local reminders: when the three channels fire, what they say, and how pausing and
 * resuming the application drive them. The delay functions are tested alone, as seconds from a
 * given time; the pause tests then read the scheduled list back. Pausing schedules one reminder
 * for each channel and resuming cancels them, unless reminders are off, when neither changes the
 * list.
 */
#include "services_fixture.h"

#include <set>

#include "services/qb_notify.h"

namespace {
// dow runs from 0 for Sunday to 6 for Saturday, giving 9 to 15 June.
ae::DateTime At(int dow, int h, int m, int s = 0) {
    // 2024-06-09 is a Sunday.
    return ae::DateTime{2024, 6, 9 + dow, h, m, s};
}
}  // namespace

// C2 aims at the next 20:00 and C3 at the next Sunday 09:00, both strictly later: at 20:00 sharp
// C2 waits a full day, and on Sunday at 09:00 C3 waits a full week. C5 waits whole hours and so
// keeps the minutes: 18:30 gives 4 h and lands at 22:30, while 19:10 gives 11 h and lands at 06:10
// the next morning.
TEST_F(ServicesTest, ReminderTimesForEachChannel) {
    struct Case {
        const char* name;
        ae::DateTime now;
        long long c2, c3, c5;  // without jitter, in seconds
    } cases[] = {
        {"Wed 19:59", At(3, 19, 59), 60, 3 * 86400 + 13 * 3600 + 60, 11 * 3600},
        {"Wed 20:00", At(3, 20, 0), 24 * 3600, 3 * 86400 + 13 * 3600, 10 * 3600},
        {"Sun 08:30", At(0, 8, 30), 11 * 3600 + 1800, 1800, 4 * 3600},
        {"Sun 09:00", At(0, 9, 0), 11 * 3600, 7 * 86400, 4 * 3600},
        {"Wed 18:30", At(3, 18, 30), 5400, 3 * 86400 + 14 * 3600 + 1800, 4 * 3600},
        {"Wed 19:10", At(3, 19, 10), 3000, 3 * 86400 + 13 * 3600 + 3000, 11 * 3600},
        {"Wed 01:00", At(3, 1, 0), 19 * 3600, 4 * 86400 + 8 * 3600, 5 * 3600},
        {"Sat 23:30:15", At(6, 23, 30, 15), 20 * 3600 + 1785, 9 * 3600 + 1785, 7 * 3600},
    };
    for (auto& c : cases) {
        EXPECT_EQ(QB_Notify::DelayC2(c.now, 0), c.c2) << c.name;
        EXPECT_EQ(QB_Notify::DelayC3(c.now, 0), c.c3) << c.name;
        EXPECT_EQ(QB_Notify::DelayC5(c.now), c.c5) << c.name;
        // -300 and 299 are the two ends of the jitter range; the jitter is simply added to the
        // delay.
        EXPECT_EQ(QB_Notify::DelayC2(c.now, -300), c.c2 - 300) << c.name;
        EXPECT_EQ(QB_Notify::DelayC3(c.now, 299), c.c3 + 299) << c.name;
    }
    // Where each lands on the clock.
    EXPECT_EQ(At(3, 19, 10).AddSeconds(QB_Notify::DelayC5(At(3, 19, 10))), (ae::DateTime{2024, 6, 13, 6, 10, 0}));
    EXPECT_EQ(At(3, 1, 0).AddSeconds(QB_Notify::DelayC5(At(3, 1, 0))), (ae::DateTime{2024, 6, 12, 6, 0, 0}));
    EXPECT_EQ(At(3, 10, 0).AddSeconds(QB_Notify::DelayC3(At(3, 10, 0), 0)), (ae::DateTime{2024, 6, 16, 9, 0, 0}));
}

TEST_F(ServicesTest, PauseSchedulesThreeRemindersAndResumeCancelsThem) {
    // At 19:59 C2 has 60 s to go before jitter, the figure taken off below to find the jitter
    // itself.
    now_ = At(3, 19, 59);
    StartServices();
    world_->SendApplicationPause(true);
    auto list = ae::Notifications::Scheduled();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].channel, "C2");
    EXPECT_EQ(list[1].channel, "C3");
    EXPECT_EQ(list[2].channel, "C5");
    // One jitter for "C2" and "C3", none for "C5".
    long long j2 = list[0].fireTime.ToSeconds() - now_.ToSeconds() - 60;
    long long j3 = list[1].fireTime.ToSeconds() - now_.ToSeconds() - QB_Notify::DelayC3(now_, 0);
    EXPECT_EQ(j2, j3);
    EXPECT_GE(j2, -300);
    EXPECT_LT(j2, 300);
    EXPECT_EQ(list[2].fireTime, now_.AddSeconds(QB_Notify::DelayC5(now_)));
    for (auto& n : list) {
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
        EXPECT_EQ(n.intentData, "data_string");
        auto ch = ae::Notifications::Channel(n.channel);
        ASSERT_TRUE(ch.has_value());
        EXPECT_EQ(ch->name, "Default Channel");
        EXPECT_EQ(ch->importance, 4);
        EXPECT_EQ(ch->description, "Generic notifications");
    }
    EXPECT_EQ(list[1].text, "Fight to become the champion!!");
    EXPECT_EQ(list[2].title, "Free Lucky Spin!");
    EXPECT_EQ(list[2].text, "Come back and try your luck!");
    // The C2 title is drawn at random, so either pair is right, but a title must come with its own
    // text.
    EXPECT_TRUE((list[0].title == "Tournament" && list[0].text == "Defeat all fighter to become great fighter!") ||
                (list[0].title.ends_with(" Is Comming") && list[0].text == "Protect the Earth now!!"));

    world_->SendApplicationPause(false);
    EXPECT_TRUE(ae::Notifications::Scheduled().empty());
}

TEST_F(ServicesTest, VillainTitlesAreDrawnAtEachPause) {
    StartServices();
    auto* n = QB_Notify::Current();
    std::set<std::string> titles;
    // Each pause draws again, and the resume empties the list, so that entry 0 is the C2 reminder
    // of this round.
    for (int i = 0; i < 60; ++i) {
        world_->SendApplicationPause(true);
        titles.insert(ae::Notifications::Scheduled()[0].title);
        world_->SendApplicationPause(false);
    }
    EXPECT_TRUE(titles.count("Tournament"));
    EXPECT_EQ(titles.size(), 6u);  // "Tournament" and the five villains
    EXPECT_GE(n->lastVillainId(), 1);
    EXPECT_LE(n->lastVillainId(), 5);
}

TEST_F(ServicesTest, RemindersOffSchedulesAndCancelsNothing) {
    // The hub reads this flag at its start, so it must be stored first.
    ae::Prefs::Get().SetInt("isNotify", 0);
    ae::Notifications::RegisterChannel({"C2", "Default Channel", 4, ""});
    ae::LocalNotification old;
    old.title = "from before";
    old.fireTime = now_.AddDays(1);
    // An earlier reminder makes a cancel visible; with an empty list it would leave no trace.
    ae::Notifications::Send(old, "C2");
    auto* hub = StartServices();
    EXPECT_FALSE(hub->notifyState);
    world_->SendApplicationPause(true);
    world_->SendApplicationPause(false);
    auto list = ae::Notifications::Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].title, "from before");
}

TEST_F(ServicesTest, OpenedFromTheFreeSpinReminder) {
    for (const char* ch : {"C5", "C2", "bad channel!"}) {
        Restart();
        // Restart resets the notifications, so the channel is set after it and before the hub
        // starts.
        ae::Notifications::SetOpenedFrom(ch);
        auto* hub = StartServices();
        EXPECT_EQ(hub->first_page_id, std::string(ch) == "C5" ? 1 : 0) << ch;
    }
}
