/*
 * Checks scheduling, channels and the notification the app was opened from, all against the
 * fixture's in-memory store. Registered channels are forgotten on a reset while the schedule stays
 * in the store, so ResetForTests followed by a read imitates a new run of the app. SetUp registers
 * channel C5 for each test, and Send refuses a channel that is not registered.
 */
#include "device_fixture.h"

using ae::DateTime;
using ae::LocalNotification;
using ae::Notifications;

namespace {
class NotificationsTest : public DeviceTest {
protected:
    void SetUp() override {
        // The base call comes first because it resets Notifications, which would forget the
        // channel registered below.
        DeviceTest::SetUp();
        ASSERT_TRUE(Notifications::RegisterChannel({"C5", "Default Channel", 4, "Generic notifications"}));
    }
    static LocalNotification Make(const char* title, DateTime at) {
        LocalNotification n;
        n.title = title;
        n.text = "text";
        n.fireTime = at;
        return n;
    }
};
}  // namespace

TEST_F(NotificationsTest, ScheduleIsKeptInTheStoreUntilCancelled) {
    int a = Notifications::Send(Make("one", {2024, 3, 1, 20, 0, 0}), "C5");
    int b = Notifications::Send(Make("two", {2024, 3, 2, 6, 0, 0}), "C5");
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(Notifications::Send(Make("lost", {2024, 3, 2, 6, 0, 0}), "C9"), -1);  // unknown channel

    // A new run (channels forgotten) still finds the schedule in the store.
    Notifications::ResetForTests();
    auto list = Notifications::Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].title, "one");
    EXPECT_EQ(list[0].channel, "C5");
    EXPECT_EQ(list[1].fireTime, (DateTime{2024, 3, 2, 6, 0, 0}));

    Notifications::CancelAll();
    EXPECT_TRUE(Notifications::Scheduled().empty());
}

TEST_F(NotificationsTest, ChannelIdsAreShortNames) {
    // Refused in turn: an empty id, a space, path characters and a length of 40.
    EXPECT_FALSE(Notifications::RegisterChannel({"", "x", 4, ""}));
    EXPECT_FALSE(Notifications::RegisterChannel({"a b", "x", 4, ""}));
    EXPECT_FALSE(Notifications::RegisterChannel({"../x", "x", 4, ""}));
    EXPECT_FALSE(Notifications::RegisterChannel({std::string(40, 'a'), "x", 4, ""}));
    EXPECT_TRUE(Notifications::RegisterChannel({"C2", "Default Channel", 4, ""}));
    EXPECT_EQ(Notifications::Channel("C2")->importance, 4);
}

TEST_F(NotificationsTest, OpenedFromAChannel) {
    EXPECT_FALSE(Notifications::OpenedFrom().has_value());
    // At noon on March 2 the 6:00 and 10:00 notifications are due and the one for March 3 is not.
    // The fixture's TearDown removes this override.
    ae::Clock::SetNowOverride([] { return DateTime{2024, 3, 2, 12, 0, 0}; });
    Notifications::Send(Make("earlier", {2024, 3, 2, 6, 0, 0}), "C5");
    Notifications::Send(Make("later", {2024, 3, 2, 10, 0, 0}), "C5");
    Notifications::Send(Make("future", {2024, 3, 3, 10, 0, 0}), "C5");
    Notifications::ResetForTests();

    EXPECT_FALSE(Notifications::SetOpenedFrom("C5; rm"));
    EXPECT_FALSE(Notifications::OpenedFrom().has_value());
    ASSERT_TRUE(Notifications::SetOpenedFrom("C5"));
    EXPECT_EQ(Notifications::OpenedFrom()->channel, "C5");
    EXPECT_EQ(Notifications::OpenedFrom()->title, "later");  // the newest one already due
    // C3 was not registered in this test, so the form of the name is what counts here, not the
    // list of channels.
    ASSERT_TRUE(Notifications::SetOpenedFrom("C3"));        // nothing scheduled there: a bare one
    EXPECT_EQ(Notifications::OpenedFrom()->channel, "C3");
    EXPECT_EQ(Notifications::OpenedFrom()->title, "");
}

TEST_F(NotificationsTest, AnUnreadableStoredScheduleStartsEmpty) {
    ae::Prefs::Get().SetString("device.notifications", "{broken");
    // Broken text counts as no schedule, and the next Send replaces it with a readable one.
    EXPECT_TRUE(Notifications::Scheduled().empty());
    EXPECT_GT(Notifications::Send(Make("fresh", {2024, 1, 1, 0, 0, 0}), "C5"), 0);
    EXPECT_EQ(Notifications::Scheduled().size(), 1u);
}
