/*
 * Drives the two ad networks through loading and showing, and compares the callbacks they make, in
 * order, with an expected list. A test installs a network on top of a video source, initialises it
 * where the case needs that, then loads, steps frames, shows and steps again. The installed
 * networks are shared through AdNetworks, so installing one replaces the last. Scripted sources
 * decide each outcome in advance, while the last tests use the local source, with its config,
 * latency and on-screen panel.
 */
#include "device_fixture.h"

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "engine/device/video_panel.h"
#include "engine/input/raw_input.h"

using namespace ae;
using Load = ScriptedVideoSource::LoadOutcome;
using Play = ScriptedVideoSource::PlayOutcome;

namespace {
// Records the events of one rewarded ad of the primary network.
struct PrimaryLog {
    // Flat strings in order of arrival, so that one comparison covers missing, extra and misplaced
    // events.
    std::vector<std::string> events;
    // The subscriptions hold this object's address, so it must stay in place for as long as the ad
    // can report. Attach comes before Load, or early events would be lost.
    void Attach(RewardedAd& ad) {
        ad.loaded.Subscribe([this] { events.push_back("loaded"); });
        // Keeps the message, because it is what tells an ad that was not filled from a network
        // error.
        ad.loadFailed.Subscribe([this](const std::string& m) { events.push_back("loadFailed:" + m); });
        ad.opening.Subscribe([this] { events.push_back("opening"); });
        ad.showFailed.Subscribe([this](const std::string&) { events.push_back("showFailed"); });
        ad.earned.Subscribe([this](int, const std::string&) { events.push_back("earned"); });
        ad.closed.Subscribe([this] { events.push_back("closed"); });
    }
};

class AdsTest : public DeviceTest {
protected:
    ScriptedVideoSource* InstallPrimary() {
        auto src = std::make_unique<ScriptedVideoSource>();
        // Taken before the source is moved into the network, which then owns it. The pointer lets
        // a test script the outcomes and is good until another primary network is installed.
        auto* raw = src.get();
        AdNetworks::SetPrimary(std::make_unique<PrimaryAdNetwork>(std::move(src)));
        return raw;
    }
    ScriptedVideoSource* InstallBackup() {
        auto src = std::make_unique<ScriptedVideoSource>();
        // Same arrangement as for the primary: the network owns the source, and the pointer ends
        // with it.
        auto* raw = src.get();
        AdNetworks::SetBackup(std::make_unique<BackupAdNetwork>(std::move(src)));
        return raw;
    }
    void InitPrimary() {
        bool done = false;
        AdNetworks::Primary().Initialise([&] { done = true; });
        // The answer must not come inside the call; callers may rely on their own code finishing
        // first.
        EXPECT_FALSE(done);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }
};
}  // namespace

// Opening is reported only when a video really starts, and earned only when it is watched to the
// end, before closed. Showing an ad that did not load gives showFailed with no opening.
TEST_F(AdsTest, PrimarySequences) {
    struct Case {
        const char* name;
        Load load;
        Play play;
        std::vector<std::string> want;
    } cases[] = {
        {"watched", Load::Fill, Play::Watch, {"loaded", "opening", "earned", "closed"}},
        {"skipped", Load::Fill, Play::Skip, {"loaded", "opening", "closed"}},
        {"interrupted", Load::Fill, Play::Interrupt, {"loaded", "opening", "closed"}},
        {"show fails", Load::Fill, Play::Fail, {"loaded", "showFailed"}},
        {"no fill", Load::NoFill, Play::Watch, {"loadFailed:no fill", "showFailed"}},
        {"load error", Load::Error, Play::Watch, {"loadFailed:network error", "showFailed"}},
    };
    for (auto& c : cases) {
        // A new network for each case, so no loaded ad or script is carried over from the one
        // before.
        auto* src = InstallPrimary();
        InitPrimary();
        src->loads = {c.load};
        src->plays = {c.play};
        auto ad = AdNetworks::Primary().NewRewardedAd("unit");
        PrimaryLog log;
        log.Attach(*ad);
        ad->Load();
        Step(3);
        // Only a filled load makes the ad ready; the two ways of failing leave it unloaded.
        EXPECT_EQ(ad->IsLoaded(), c.load == Load::Fill) << c.name;
        ad->Show();
        Step(4);
        EXPECT_EQ(log.events, c.want) << c.name;
        // An ad is good for one show. Even a show that failed uses it up, so the next one needs a
        // new load.
        EXPECT_FALSE(ad->IsLoaded()) << c.name;
    }
}

TEST_F(AdsTest, PrimaryLoadBeforeInitialisationFails) {
    // InitPrimary is left out on purpose. The load must answer with a failure, not stay silent.
    InstallPrimary();
    auto ad = AdNetworks::Primary().NewRewardedAd("unit");
    PrimaryLog log;
    log.Attach(*ad);
    ad->Load();
    Step(2);
    ASSERT_EQ(log.events.size(), 1u);
    // Tests for the prefix only: rfind from position 0 can match nowhere else. The wording of the
    // message is left open.
    EXPECT_EQ(log.events[0].rfind("loadFailed", 0), 0u);
}

// This network reports through listeners given to each call and names a placement, where the
// primary has an ad object with events. The number after complete is the ShowCompletion value: 0
// for watched, 1 for skipped, 2 for interrupted.
TEST_F(AdsTest, BackupSequences) {
    struct Case {
        const char* name;
        Load load;
        Play play;
        std::vector<std::string> want;
    } cases[] = {
        {"completed", Load::Fill, Play::Watch, {"init", "loaded", "start", "complete:0"}},
        {"skipped", Load::Fill, Play::Skip, {"init", "loaded", "start", "complete:1"}},
        {"unknown", Load::Fill, Play::Interrupt, {"init", "loaded", "start", "complete:2"}},
        {"show failure", Load::Fill, Play::Fail, {"init", "loaded", "failure:INTERNAL_ERROR"}},
        {"no fill", Load::NoFill, Play::Watch, {"init", "loadFailed:NO_FILL", "failure:NOT_READY"}},
    };
    for (auto& c : cases) {
        auto* src = InstallBackup();
        src->loads = {c.load};
        src->plays = {c.play};
        std::vector<std::string> ev;
        auto& net = AdNetworks::Backup();
        // The second callback, for a failure, is left null. The flag is the test mode, read back
        // below.
        net.Initialise("game", true, {[&] { ev.push_back("init"); }, nullptr});
        Step(2);
        EXPECT_TRUE(net.testMode());
        net.Load("rewardedVideo", {[&](const std::string&) { ev.push_back("loaded"); },
                                   [&](const std::string&, BackupLoadError e, const std::string&) {
                                       ev.push_back(std::string("loadFailed:") + ToText(e));
                                   }});
        Step(2);
        BackupShowListener show;
        show.failure = [&](const std::string&, BackupShowError e, const std::string&) {
            ev.push_back(std::string("failure:") + ToText(e));
        };
        show.start = [&](const std::string&) { ev.push_back("start"); };
        show.complete = [&](const std::string& p, ShowCompletion s) {
            // The placement comes back with the result, so that a listener serving several can
            // tell them apart.
            EXPECT_EQ(p, "rewardedVideo");
            ev.push_back("complete:" + std::to_string(static_cast<int>(s)));
        };
        net.Show("rewardedVideo", show);
        Step(4);
        EXPECT_EQ(ev, c.want) << c.name;
        // A show uses up the placement whatever its outcome, and one that was never filled is not
        // ready either.
        EXPECT_FALSE(net.IsReady("rewardedVideo")) << c.name;
    }
}

TEST_F(AdsTest, ConfigFromAdsFile) {
    auto def = AdsConfig::Load("primary");  // no file: the defaults
    EXPECT_FLOAT_EQ(def.fillRate, 1.f);
    EXPECT_FLOAT_EQ(def.loadLatency, 0.5f);
    // Three layers: built-in defaults, then the values at the top of the file, then the section
    // named after the network.
    WriteDataFile("ads.json",
                  R"({"fillRate":0.5,"loadLatency":2,"showFailRate":"lots","primary":{"fillRate":0.25},
                      "backup":{"loadLatency":-1,"videoSeconds":3}})");
    auto p = AdsConfig::Load("primary");
    // The primary's own section wins over the 0.5 at the top, while its latency of 2 comes from
    // the top because the section has none.
    EXPECT_FLOAT_EQ(p.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(p.loadLatency, 2.f);
    EXPECT_FLOAT_EQ(p.showFailRate, 0.f);  // bad value: default kept
    auto b = AdsConfig::Load("backup");
    EXPECT_FLOAT_EQ(b.fillRate, 0.5f);
    // The refused -1 leaves the value of the layer below, 2 from the top of the file, not the
    // built-in 0.5.
    EXPECT_FLOAT_EQ(b.loadLatency, 2.f);  // negative refused
    EXPECT_FLOAT_EQ(b.videoSeconds, 3.f);
    WriteDataFile("ads.json", "{{{");
    // A file that cannot be parsed counts as no file: the defaults apply and nothing is thrown.
    EXPECT_FLOAT_EQ(AdsConfig::Load("primary").fillRate, 1.f);
}

TEST_F(AdsTest, LocalNetworkFillsAfterHalfASecondAndFailsByItsRates) {
    AdNetworks::SetPrimary(std::make_unique<PrimaryAdNetwork>(std::make_unique<LocalVideoSource>(AdsConfig{})));
    InitPrimary();
    auto ad = AdNetworks::Primary().NewRewardedAd("unit");
    ad->Load();
    Step(27, 1.f / 60);  // 0.45 s
    EXPECT_FALSE(ad->IsLoaded());
    // Brings the total to 31 frames, about 0.52 s, just past the default latency of 0.5 s.
    Step(4, 1.f / 60);
    EXPECT_TRUE(ad->IsLoaded());

    AdsConfig never;
    // A rate of 0 makes the outcome certain, so the test does not depend on chance.
    never.fillRate = 0;
    AdNetworks::SetPrimary(std::make_unique<PrimaryAdNetwork>(std::make_unique<LocalVideoSource>(never)));
    InitPrimary();
    auto empty = AdNetworks::Primary().NewRewardedAd("unit");
    std::string why;
    empty->loadFailed.Subscribe([&](const std::string& m) { why = m; });
    empty->Load();
    // The refusal also takes time to arrive; these frames leave room for it.
    Step(40);
    EXPECT_FALSE(empty->IsLoaded());
    EXPECT_EQ(why, "no fill");
}

// Runs the four combinations of watching or skipping and of closing by tap or by Escape. The way
// of closing must not change the events.
TEST_F(AdsTest, VideoPanelCountsDownAndPaysOnlyWhenWatched) {
    for (bool watchToEnd : {true, false})
    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(std::string(watchToEnd ? "watched" : "skipped") + (byEscape ? ", closed by Escape" : ", closed by tap"));
        AdNetworks::SetPrimary(std::make_unique<PrimaryAdNetwork>(std::make_unique<LocalVideoSource>(AdsConfig{})));
        InitPrimary();
        auto ad = AdNetworks::Primary().NewRewardedAd("unit");
        PrimaryLog log;
        log.Attach(*ad);
        ad->Load();
        ASSERT_TRUE(StepUntil([&] { return ad->IsLoaded(); }));
        ad->Show();
        Step(1);
        // The panel is there one frame after Show, and Current gives null again once it has
        // closed.
        auto* panel = VideoPanel::Current();
        ASSERT_NE(panel, nullptr);
        // A button of the game under the panel never gets the taps meant for the panel.
        int below = 0;
        auto* game = ui::Canvas("GameCanvas", 10);
        // Fills its whole canvas, so a tap in the middle of the screen would hit it if the panel
        // let the tap through.
        ui::Button(game->gameObject(), "Under", ui::Fill(), "", Color::White(), [&] { ++below; });
        auto& uiModule = World::Current().Module<UIModule>();
        EXPECT_FALSE(uiModule.Tap({640, 360}));
        // 302 frames are enough to see the video to its end; 120 stop in the middle of it.
        Step(watchToEnd ? 5 * 60 + 2 : 2 * 60);
        EXPECT_EQ(panel->watched(), watchToEnd);
        // Outlives the reader below, whose object goes only at the end of a later frame.
        bool seenAfter = false;
        if (byEscape) {
            // Escape (the phone's Back) closes it as its close button does, and nothing after
            // the panel in the frame sees the key.
            auto* after = GameObject::Create("After");
            struct Reader : Behaviour {
                bool* seen = nullptr;
                // Once true it stays true, so a key press seen in just one frame is not lost
                // before the check.
                void Update() override { *seen = *seen || RawInput::GetKeyDown(Key::Escape); }
            };
            after->AddComponent<Reader>()->seen = &seenAfter;
            // Pressed before the step, so the panel and the reader behind it both run in the frame
            // in which the key goes down.
            RawInput::SetKey(Key::Escape, true);
            Step(1);
            RawInput::BeginFrame();
            // Lets go of the key, so the next pass of the loop starts with it up and its press
            // counts as a new one.
            RawInput::SetKey(Key::Escape, false);
            EXPECT_FALSE(seenAfter);
            Destroy(after);
        } else {
            // Taps the middle of the close button as laid out on screen, so the tap goes through
            // the same hit test as a real one.
            EXPECT_TRUE(uiModule.Tap(panel->closeButton()->GetComponent<UIRect>()->ScreenCenter()));
        }
        // Leaves time for the panel to go and for the closed event to arrive before both are
        // checked.
        Step(2);
        EXPECT_EQ(VideoPanel::Current(), nullptr);
        EXPECT_EQ(below, 0);
        // Removes the canvas made in this pass, or the next pass would have two of them.
        Destroy(game->gameObject());
        std::vector<std::string> want = {"loaded", "opening", "earned", "closed"};
        // Closing early still reports closed but never earned, so the reward depends on watching
        // and not on the panel going away.
        if (!watchToEnd) want = {"loaded", "opening", "closed"};
        EXPECT_EQ(log.events, want);
    }
}
