/*
 * Runs the rewarded-video path from the hub through the primary and backup networks against
 * scripted video sources, checking when each network is set up, loaded, shown and tried again. A
 * test queues outcomes on a source, creates the services, lets simulated time pass and collects
 * the hub's answers in a list, so a missing or doubled answer shows as well as a wrong one. The
 * choice of network is made at set-up, after a short delay, so flags that steer it have to be set
 * before time is stepped. Load and set-up outcomes must likewise be scripted before the attempt
 * that uses them, while a play outcome need only be there before the show.
 */
#include "services_fixture.h"

#include "services/qb_ads.h"
#include "services/qb_ads_backup.h"
#include "services/qb_remote.h"

using Play = ae::ScriptedVideoSource::PlayOutcome;
using Load = ae::ScriptedVideoSource::LoadOutcome;

TEST_F(ServicesTest, PrimaryIsSetUpAfterItsDelayAndReportsLoaded) {
    auto s = CreateServicesObject();
    std::vector<bool> loaded;
    Step(1);
    s.hub->RegisterAdsAvailableCallback([&](bool v) { loaded.push_back(v); });
    Seconds(0.05f);
    // The two checks bracket the delay: no set-up shortly after 0.05 s, exactly one by about 0.35
    // s.
    EXPECT_EQ(ae::AdNetworks::Primary().initialiseCalls(), 0);
    Seconds(0.3f);
    EXPECT_EQ(ae::AdNetworks::Primary().initialiseCalls(), 1);
    EXPECT_EQ(ae::AdNetworks::Backup().initialiseCalls(), 0);
    ASSERT_TRUE(StepUntil([&] { return s.hub->RewardLoaded; }));
    EXPECT_EQ(loaded, std::vector<bool>{true});

    // Opening a video reports that none is loaded; closing requests the next one at once.
    Answers a;
    s.hub->Reward_Show(a.Callback());
    ASSERT_TRUE(StepUntil([&] { return !a.got.empty(); }));
    EXPECT_EQ(a.got, std::vector<bool>{true});
    // One load from set-up and one from the close. The second has been requested by the time the
    // answer arrives, but its true still has to be waited for.
    EXPECT_EQ(primary_->loadCount, 2);
    ASSERT_TRUE(StepUntil([&] { return loaded.size() == 3; }));
    EXPECT_EQ(loaded, (std::vector<bool>{true, false, true}));
}

TEST_F(ServicesTest, PrimaryAnswersOneFrameAfterTheNetwork) {
    auto* hub = StartServices();
    auto* ads = QB_Ads::Current();
    ASSERT_NE(ads, nullptr);
    bool closedSeen = false;
    // Watching the ad's own close event lets the test stop on that frame and see that the hub's
    // answer is still outstanding.
    ads->currentAd()->closed.Subscribe([&] { closedSeen = true; });
    Answers a;
    hub->Reward_Show(a.Callback());
    ASSERT_TRUE(StepUntil([&] { return closedSeen; }));
    EXPECT_TRUE(a.got.empty());  // the close itself does not answer
    Step(1);
    EXPECT_EQ(a.got, std::vector<bool>{true});
}

TEST_F(ServicesTest, PrimaryCountsARewardEarnedAfterTheCloseUpToTheHandOver) {
    // The first play earns its reward only after closing, the second earns none. The false for the
    // second show proves that the late reward is not carried over to it.
    primary_->plays = {Play::WatchLate, Play::Skip};
    auto* hub = StartServices();
    Answers a;
    hub->Reward_Show(a.Callback());
    ASSERT_TRUE(StepUntil([&] { return !a.got.empty(); }));
    EXPECT_EQ(a.got, std::vector<bool>{true});
    // The next video was requested at the close, and its own show answers for itself.
    ASSERT_TRUE(StepUntil([&] { return hub->RewardLoaded; }));
    Answers b;
    hub->Reward_Show(b.Callback());
    ASSERT_TRUE(StepUntil([&] { return !b.got.empty(); }));
    EXPECT_EQ(b.got, std::vector<bool>{false});
}

TEST_F(ServicesTest, ShowBeforeAnyVideoLoadedAnswersFalseNextFrame) {
    // Set before the services start, so the first load already has the long delay and the show
    // finds nothing ready.
    primary_->loadDelay = 30;  // the first video is slow to come
    auto* hub = StartServices();
    Answers a;
    hub->Reward_Show(a.Callback());
    // The callback does not run inside Reward_Show itself, so callers can finish their own work
    // before the answer comes.
    EXPECT_TRUE(a.got.empty());
    Step(1);
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_EQ(primary_->playCount, 0);
}

TEST_F(ServicesTest, FailedLoadIsRetriedLater) {
    struct Case {
        const char* name;
        bool backup;
    } cases[] = {{"primary", false}, {"backup", true}};
    for (auto& c : cases) {
        ae::Prefs::Get().DeleteAll();
        Restart();
        auto* src = c.backup ? backup_ : primary_;
        // Two failures are queued; the third load finds the script used up and fills, which the
        // last show relies on.
        src->loads = {Load::NoFill, Load::Error};
        if (c.backup) {
            auto s = CreateServicesObject();
            // Set before the first step, because the network is picked when set-up runs.
            s.object->GetComponent<QB_Remote>()->backupAds = true;
        } else {
            CreateServicesObject();
        }
        Seconds(0.5f);
        auto* hub = QB_Interface::Current();
        // One load by now, and it has failed; the show below therefore answers false.
        EXPECT_EQ(src->loadCount, 1) << c.name;
        Answers a;
        hub->Reward_Show(a.Callback());
        ASSERT_TRUE(StepUntil([&] { return !a.got.empty(); })) << c.name;
        EXPECT_FALSE(a.got[0]) << c.name;
        // Tried again after 5 s, then after 10 s more; the third load fills.
        Seconds(5.1f);
        // Exactly 2 also shows that the show in between did not start a load of its own and that
        // the longer second wait is still running.
        EXPECT_EQ(src->loadCount, 2) << c.name;
        Seconds(10.1f);
        EXPECT_EQ(src->loadCount, 3) << c.name;
        Step(3);
        hub->Reward_Show(a.Callback());
        ASSERT_TRUE(StepUntil([&] { return a.got.size() == 2; })) << c.name;
        EXPECT_TRUE(a.got[1]) << c.name;
    }
}

TEST_F(ServicesTest, FailedShowLoadsAVideoAgain) {
    auto* hub = StartServices();
    // Only the first show is scripted to fail; the second, after the reload, plays by the source's
    // default and earns the reward.
    primary_->plays = {Play::Fail};
    Answers a;
    hub->Reward_Show(a.Callback());
    ASSERT_TRUE(StepUntil([&] { return !a.got.empty(); }));
    EXPECT_FALSE(a.got[0]);
    Seconds(5.5f);
    hub->Reward_Show(a.Callback());
    ASSERT_TRUE(StepUntil([&] { return a.got.size() == 2; }));
    EXPECT_TRUE(a.got[1]);
}

TEST_F(ServicesTest, BackupShowCompletionStates) {
    struct Case {
        const char* name;
        Play play;
        bool want;
    } cases[] = {{"completed", Play::Watch, true},
                 {"skipped", Play::Skip, false},
                 {"unknown", Play::Interrupt, false},
                 {"show failure", Play::Fail, false}};
    for (auto& c : cases) {
        ae::Prefs::Get().DeleteAll();
        Restart();
        auto s = CreateServicesObject();
        s.object->GetComponent<QB_Remote>()->backupAds = true;
        Seconds(0.5f);
        // With the backup chosen, the primary is left alone entirely, and the backup runs in live
        // mode because testAds was not set.
        EXPECT_EQ(ae::AdNetworks::Primary().initialiseCalls(), 0) << c.name;
        ASSERT_TRUE(ae::AdNetworks::Backup().initialised()) << c.name;
        EXPECT_FALSE(ae::AdNetworks::Backup().testMode()) << c.name;
        ASSERT_TRUE(ae::AdNetworks::Backup().IsReady(QB_Ads_Backup::RewardPlasceId)) << c.name;
        backup_->plays = {c.play};
        Answers a;
        s.hub->Reward_Show(a.Callback());
        ASSERT_TRUE(StepUntil([&] { return !a.got.empty(); })) << c.name;
        EXPECT_EQ(a.got, std::vector<bool>{c.want}) << c.name;
        // The placement is loaded again.
        Seconds(c.play == Play::Fail ? 5.5f : 0.2f);
        EXPECT_TRUE(ae::AdNetworks::Backup().IsReady(QB_Ads_Backup::RewardPlasceId)) << c.name;
    }
}

TEST_F(ServicesTest, TestFlagSetsUpOnlyTheBackupNetworkInTestMode) {
    auto* go = CreateServicesObject().object;
    // This flag alone moves set-up to the backup; backupAds is not set here.
    go->GetComponent<QB_Interface>()->testAds = true;
    Seconds(0.5f);
    EXPECT_EQ(ae::AdNetworks::Primary().initialiseCalls(), 0);
    EXPECT_EQ(ae::AdNetworks::Backup().initialiseCalls(), 1);
    EXPECT_TRUE(ae::AdNetworks::Backup().testMode());
}

TEST_F(ServicesTest, SwitchingNetworksAfterSetUpEndsWithFalse) {
    auto* hub = StartServices();
    // Changed on the hub after the primary was set up, so the show is sent to a network that
    // cannot play. The request must still end in one false answer, and rewardPlaying must drop, or
    // the hub would go on counting a video as open.
    hub->backupAds = true;  // a later fetch chose the backup network, never set up
    Answers a;
    hub->Reward_Show(a.Callback());
    ASSERT_TRUE(StepUntil([&] { return !a.got.empty(); }));
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_FALSE(hub->rewardPlaying());
}

TEST_F(ServicesTest, FailedSetUpIsTriedAgain) {
    struct Case {
        const char* name;
        bool backup;
    } cases[] = {{"primary", false}, {"backup", true}};
    for (auto& c : cases) {
        Restart();
        auto* src = c.backup ? backup_ : primary_;
        src->initOk = false;
        auto s = CreateServicesObject();
        // Assigned in both cases, so the choice of network does not depend on a value kept from
        // the case before.
        s.object->GetComponent<QB_Remote>()->backupAds = c.backup;
        Seconds(0.5f);
        EXPECT_EQ(src->initCount, 1) << c.name;
        // The source recovers before the second try, which falls within the next 5.5 s; loading
        // and showing then work as after a normal start.
        src->initOk = true;
        Seconds(5.5f);
        EXPECT_EQ(src->initCount, 2) << c.name;
        ASSERT_TRUE(StepUntil([&] { return s.hub->RewardLoaded; })) << c.name;
        Answers a;
        s.hub->Reward_Show(a.Callback());
        ASSERT_TRUE(StepUntil([&] { return !a.got.empty(); })) << c.name;
        EXPECT_TRUE(a.got[0]) << c.name;
    }
}
