/*
 * Drives the hub, QB_Interface, through its start, rewarded videos, developer mode, dialogs and
 * links, with scripted advertising networks. Reward_Show refuses at once when a video is playing
 * or the daily cap is reached; otherwise a video plays and its outcome reaches the callback in a
 * later frame. After the callback the hub clears its guard and, on success, raises the stored
 * count. Restart begins a new run over the same store, which is how the tests check what survives.
 */
#include "services_fixture.h"

#include "engine/core/time.h"
#include "engine/device/app_identity.h"
#include "engine/device/dialog.h"
#include "services/qb_ads.h"
#include "services/qb_ads_backup.h"
#include "services/qb_fps.h"

using Play = ae::ScriptedVideoSource::PlayOutcome;
using Load = ae::ScriptedVideoSource::LoadOutcome;

TEST_F(ServicesTest, HubStartReadsItsFlagsAndSetsTheFrameRate) {
    auto* hub = StartServices();
    ASSERT_EQ(QB_Interface::Current(), hub);
    EXPECT_TRUE(hub->notifyState);  // "isNotify" absent: reminders on
    EXPECT_FALSE(hub->rated);
    EXPECT_EQ(ae::Time::targetFrameRate(), 60);
    EXPECT_EQ(ae::Prefs::Get().GetInt("dayofyear", 0), now_.dayOfYear());
    EXPECT_EQ(ae::Prefs::Get().GetInt("numRewardToday", -1), 0);

    // A second hub removes its own object and never replaces the first.
    auto second = CreateServicesObject();
    EXPECT_EQ(QB_Interface::Current(), hub);
    EXPECT_FALSE(second.object->activeSelf());
    // The reference goes empty when its object is destroyed, whereas the raw pointer would dangle
    // after the step.
    ae::Ref<ae::GameObject> copy(second.object);
    Step(1);
    EXPECT_FALSE(copy);
}

// The cap is tied to the day of the year noted at start. A different number counts as a new day in
// either direction: 164 to 165, 365 to 1, and 164 back to 163 each reset the count.
TEST_F(ServicesTest, DailyCapAcrossAChangeOfDay) {
    struct Case {
        const char* name;
        ae::DateTime first, second;
        bool newDay;
    } cases[] = {
        {"same day", {2024, 6, 12, 9, 0, 0}, {2024, 6, 12, 23, 59, 0}, false},
        {"next day", {2024, 6, 12, 23, 59, 0}, {2024, 6, 13, 0, 1, 0}, true},
        {"new year", {2023, 12, 31, 22, 0, 0}, {2024, 1, 1, 8, 0, 0}, true},
        {"clock set back a day", {2024, 6, 12, 9, 0, 0}, {2024, 6, 11, 9, 0, 0}, true},
    };
    for (auto& c : cases) {
        // The store outlives Restart, so the previous case's count and day are wiped before the
        // new hub reads them.
        ae::Prefs::Get().DeleteAll();
        now_ = c.first;
        Restart();
        auto* hub = StartServices();
        hub->maxRewardPerDay = 2;
        Answers a;
        for (int i = 0; i < 2; ++i) {
            hub->Reward_Show(a.Callback());
            ASSERT_TRUE(StepUntil([&] { return a.got.size() == static_cast<std::size_t>(i + 1); })) << c.name;
            Step(30);  // the next video loads
        }
        EXPECT_EQ(a.got, (std::vector<bool>{true, true})) << c.name;
        EXPECT_FALSE(hub->canRewardView()) << c.name;
        hub->Reward_Show(a.Callback());  // over the cap: false before returning
        ASSERT_EQ(a.got.size(), 3u);
        EXPECT_FALSE(a.got[2]);
        EXPECT_FALSE(hub->rewardPlaying());

        // A run that passes midnight keeps counting against the day it started on.
        now_ = c.second;
        Step(2);
        EXPECT_FALSE(hub->canRewardView()) << c.name;

        Restart();
        hub = StartServices();
        hub->maxRewardPerDay = 2;
        // The store was kept across the restart, and the saved day is compared at start: the count
        // either drops to 0 or stays at 2.
        EXPECT_EQ(hub->canRewardView(), c.newDay) << c.name;
        EXPECT_EQ(ae::Prefs::Get().GetInt("numRewardToday", -1), c.newDay ? 0 : 2) << c.name;
    }
}

// A cap of 0 refuses before a network is asked. A negative cap means no limit, though successes
// are still counted and saved.
TEST_F(ServicesTest, CapOfZeroAndNoCap) {
    auto* hub = StartServices();
    hub->maxRewardPerDay = 0;
    EXPECT_FALSE(hub->canRewardView());
    Answers a;
    hub->Reward_Show(a.Callback());
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_EQ(primary_->playCount, 0);

    hub->maxRewardPerDay = -1;
    for (int i = 0; i < 5; ++i) {
        hub->Reward_Show(a.Callback());
        // The refused request above left one answer behind, so the answer to video i is number i +
        // 2.
        ASSERT_TRUE(StepUntil([&] { return a.got.size() == static_cast<std::size_t>(i + 2); }));
        Step(30);
    }
    EXPECT_TRUE(hub->canRewardView());
    EXPECT_EQ(ae::Prefs::Get().GetInt("numRewardToday", 0), 5);
}

TEST_F(ServicesTest, RewardShowCallbackOrder) {
    auto* hub = StartServices();
    std::vector<std::string> order;
    Answers inner;
    hub->Reward_Show([&](bool ok) {
        // The caller's callback runs first: the guard is still set and the count not yet raised.
        order.push_back(ok ? "callback:true" : "callback:false");
        EXPECT_TRUE(hub->rewardPlaying());
        EXPECT_EQ(hub->numRewardTodayForTests(), 0);
        hub->Reward_Show(inner.Callback());  // refused, but answered
        order.push_back("inner answered:" + std::to_string(inner.got.size()));
    });
    EXPECT_TRUE(order.empty());  // a shown video answers later
    ASSERT_TRUE(StepUntil([&] { return !order.empty(); }));
    // The refusal came back inside the nested call, so one inner answer was already there when the
    // second entry was pushed.
    EXPECT_EQ(order, (std::vector<std::string>{"callback:true", "inner answered:1"}));
    EXPECT_EQ(inner.got, std::vector<bool>{false});
    // Then the hub's own step: guard cleared, one more success counted.
    EXPECT_FALSE(hub->rewardPlaying());
    EXPECT_EQ(hub->numRewardTodayForTests(), 1);
    EXPECT_EQ(primary_->playCount, 1);
}

TEST_F(ServicesTest, RequestWhileAVideoIsShowingIsAnsweredFalse) {
    auto* hub = StartServices();
    // A held video stays open until EndHeld, which gives a window for the second request.
    primary_->plays = {Play::Hold};
    Answers first, second;
    hub->Reward_Show(first.Callback());
    Step(3);
    hub->Reward_Show(second.Callback());
    EXPECT_EQ(second.got, std::vector<bool>{false});
    EXPECT_TRUE(first.got.empty());
    primary_->EndHeld(true);
    ASSERT_TRUE(StepUntil([&] { return !first.got.empty(); }));
    EXPECT_EQ(first.got, std::vector<bool>{true});
    EXPECT_EQ(hub->numRewardTodayForTests(), 1);
}

TEST_F(ServicesTest, FailedVideosCountNothing) {
    struct Case {
        const char* name;
        Play play;
        bool want;
    } cases[] = {{"watched", Play::Watch, true},
                 {"skipped", Play::Skip, false},
                 {"interrupted", Play::Interrupt, false},
                 {"show fails", Play::Fail, false}};
    for (auto& c : cases) {
        ae::Prefs::Get().DeleteAll();
        Restart();
        auto* hub = StartServices();
        // Set after Restart, which replaces the sources and points primary_ at the new one.
        primary_->plays = {c.play};
        Answers a;
        hub->Reward_Show(a.Callback());
        ASSERT_TRUE(StepUntil([&] { return !a.got.empty(); })) << c.name;
        EXPECT_EQ(a.got, std::vector<bool>{c.want}) << c.name;
        EXPECT_EQ(hub->numRewardTodayForTests(), c.want ? 1 : 0) << c.name;
        // A guard left set after a failure would refuse every later request.
        EXPECT_FALSE(hub->rewardPlaying()) << c.name;
    }
}

TEST_F(ServicesTest, BareHubAnswersFalseWithoutAdapters) {
    auto* go = ae::GameObject::Create("interface");
    go->AddComponent<QB_FPS>();
    auto* hub = go->AddComponent<QB_Interface>();
    Step(2);
    // canRewardView looks at the cap, not at whether a network can play, so true here does not
    // promise a video.
    EXPECT_TRUE(hub->canRewardView());
    Answers a;
    hub->Reward_Show(a.Callback());
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_FALSE(hub->rewardPlaying());
    Seconds(1.2f);  // the advertising set-up and the update check find nothing to do
    EXPECT_EQ(ae::TwoButtonDialog::Current(), nullptr);
}

// The sequence is exactly 7 taps on the first and 3 on the second. The taps only add up;
// CheckDevMode compares the counts and switches on the overlay and the reporter.
TEST_F(ServicesTest, DevModeTapSequence) {
    struct Case {
        const char* name;
        int versionTaps, buttonTaps;
        bool on;
    } cases[] = {
        {"exact", 7, 3, true},
        {"one tap short", 6, 3, false},
        {"one tap too many", 8, 3, false},
        {"button too many", 7, 4, false},
        {"nothing", 0, 0, false},
    };
    for (auto& c : cases) {
        Restart();
        auto s = CreateServicesObject();
        Step(2);
        auto* fps = s.object->GetComponent<QB_FPS>();
        EXPECT_FALSE(fps->enabled()) << c.name;
        EXPECT_FALSE(s.reporter->activeSelf()) << c.name;
        for (int i = 0; i < c.versionTaps; ++i) s.hub->GotoDevMode();
        for (int i = 0; i < c.buttonTaps; ++i) s.hub->GotoDevMode2();
        s.hub->CheckDevMode();
        EXPECT_EQ(s.hub->devMode, c.on) << c.name;
        EXPECT_EQ(fps->enabled(), c.on) << c.name;
        EXPECT_EQ(s.reporter->activeSelf(), c.on) << c.name;
        // Counts are never reset: once past them the sequence is spoilt; once on, it stays on.
        for (int i = 0; i < 8; ++i) s.hub->GotoDevMode(), s.hub->GotoDevMode2();
        // Eight more of each take even the untouched case past 7 and 3, so no case can match the
        // counts here, and the one already on must not fall back.
        s.hub->CheckDevMode();
        EXPECT_EQ(s.hub->devMode, c.on) << c.name;
    }
}

TEST_F(ServicesTest, FrameTimeOverlayText) {
    EXPECT_EQ(QB_FPS::Text(1.f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(QB_FPS::Text(0.025f), "25.0 ms (40 fps)");
    auto s = CreateServicesObject();
    // Developer mode set before the first frame turns the overlay on at start, without any taps.
    s.hub->devMode = true;
    Step(1);
    auto* fps = s.object->GetComponent<QB_FPS>();
    ASSERT_TRUE(fps->enabled());
    // Two hundred equal frames give the smoothed value time to settle within 0.0001 s of the frame
    // time.
    Step(200, 0.02f);
    EXPECT_NEAR(fps->smoothedDeltaTime(), 0.02f, 1e-4f);
}

TEST_F(ServicesTest, UpdateDialogTextsAndVersionOrder) {
    auto* hub = StartServices();
    hub->UpdateNote = "Faster fights;;New heroes;";
    // The note is split at semicolons and empty pieces are dropped, so the doubled and the
    // trailing one add no blank lines.
    EXPECT_EQ(hub->UpdateMessage(),
              "Aura Duel new version available!\r\n----------------------------------"
              "\r\n       Faster fights\r\n       New heroes");
    hub->UpdateNote = "";
    EXPECT_EQ(hub->UpdateMessage(), "Aura Duel new version available!\r\n----------------------------------");
    EXPECT_EQ(QB_Interface::RateTitle(), "Aura Duel Rating!");
    EXPECT_EQ(QB_Interface::RateMessage(),
              "----------------------------------\r\nIf you enjoy Aura Duel, please take a moment to rate it.\r\n"
              "Thanks for your support!");

    const std::string app = ae::AppIdentity::Version();
    struct Case {
        std::string remote;
        bool shown;
    } cases[] = {
        {"", false}, {app, false}, {"0.0.1", false}, {"9.0", true}, {app + "a", true},
    };
    // An empty, equal or lower remote version brings no dialog; the running version with a letter
    // added already counts as newer.
    for (auto& c : cases) {
        hub->Version = c.remote;
        hub->ShowUpdateDialog();
        auto* d = ae::TwoButtonDialog::Current();
        EXPECT_EQ(d != nullptr, c.shown) << c.remote;
        if (d) {
            EXPECT_EQ(d->title(), "Update Required");
            EXPECT_EQ(d->button(0).label, "UPDATE NOW");
            EXPECT_EQ(d->button(1).label, "LATER");
            d->Press(0);  // the store link is only logged on this device
            EXPECT_TRUE(opened_.empty());
        }
    }
}

TEST_F(ServicesTest, RateDialogAndLinks) {
    auto* hub = StartServices();
    hub->ShowRateUsDialog();
    auto* d = ae::TwoButtonDialog::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->button(0).label, "RATE NOW");
    d->Press(1);  // later: nothing changes
    EXPECT_FALSE(hub->rated);
    hub->ShowRateUsDialog();
    ae::TwoButtonDialog::Current()->Press(0);
    // The flag is set and saved as soon as the button is pressed, so the next run starts with it.
    EXPECT_TRUE(hub->rated);
    EXPECT_EQ(ae::Prefs::Get().GetInt("isRated", 0), 1);
    Restart();
    EXPECT_TRUE(StartServices()->rated);

    // The earlier hub went with its world at Restart, so the pointer is taken anew.
    hub = QB_Interface::Current();
    hub->linkMoreAndroid = "https://games.example/more";
    hub->linkPage = "file:///etc/passwd";
    hub->OnMoreGame();
    hub->OnFanPage();
    // The file link is not passed to the opener, and neither was the store link of the rating
    // button, so one entry remains.
    EXPECT_EQ(opened_, std::vector<std::string>{"https://games.example/more"});
}
