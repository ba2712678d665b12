/*
 * Opens the store view, taps its packs and checks payment, waiting time and caption, with the
 * clock set by hand through now. OpenShop leaves for the main view and comes back, so packs are
 * judged again at the current time; SetShopViewIdx comes before it, because the stored index
 * decides the tab that opens. Video packs run against a scripted source: StartWithVideos brings up
 * the services, plays sets the answers and SettleVideo waits them out. The commit test repeats
 * claims on a save file and compares what the next start finds.
 */
#include "data/commit_faults.h"
#include "engine/device/screen.h"
#include "menu/meta/shop/free_package_ctrl.h"
#include "menu/meta/shop/shop_ctrl.h"
#include "menu/meta/shop/watch_video1_time_package.h"
#include "menu/meta/shop/watch_video_package_ctrl.h"
#include "menu/meta_fixture.h"

namespace menu_test {
namespace {

namespace ui = ae::ui;

class ShopTest : public MetaTest {
protected:
    static constexpr const char* kShop = "Views/Store/Body/";
    void OpenShop() {
        gm->ShowMainView();
        Frames(1);
        gm->ShowShopView(0);
        Frames(2);
    }
    std::string Pack(const std::string& tab, const std::string& pack) const {
        return std::string(kShop) + "Content/" + tab + "/" + pack;
    }
    bool Usable(const std::string& pack) const {
        auto* b = ui::Find<ae::UIButton>(canvas, pack + "/BtnObj/Btn");
        return Shown(pack + "/BtnObj/Btn") && b->IsInteractable();
    }
    std::string Time(const std::string& pack) const { return ui::Find<ae::UILabel>(canvas, pack + "/TimeText")->text; }
    std::string ReceivedCoins() const {
        return ui::Find<ae::UILabel>(canvas, "Panels/PanelReceive/Card/Items/ItemCoin/Amount")->text;
    }
};

TEST_F(ShopTest, OpensOnTheStoredTab) {
    Start();
    gm->SetShopViewIdx(3);
    OpenShop();
    auto* free = ui::Find<BtnShopLeft>(canvas, std::string(kShop) + "Tabs/BtnFree");
    EXPECT_TRUE(free->status());
    EXPECT_EQ(free->label->color, BtnShopLeft::kOnColor);
    EXPECT_FLOAT_EQ(free->label->fontSize, 38);
    EXPECT_EQ(free->label->text, "FREE");
    EXPECT_TRUE(Shown(std::string(kShop) + "Tabs/BtnFree/Underline"));
    EXPECT_FALSE(Shown(std::string(kShop) + "Tabs/BtnCoin/Underline"));
    for (const char* tab : {"Package", "Coin", "Gem", "Free"})
        EXPECT_EQ(Shown(std::string(kShop) + "Content/" + tab), std::string(tab) == "Free") << tab;
    // Tapping a tab changes what is shown but not the stored index, so the next OpenShop lands on
    // Free again.
    ASSERT_TRUE(Click(std::string(kShop) + "Tabs/BtnCoin"));
    EXPECT_TRUE(Shown(std::string(kShop) + "Content/Coin"));
    EXPECT_FLOAT_EQ(free->label->fontSize, 28);
    EXPECT_EQ(gm->shopViewIdx, 3);
    OpenShop();
    EXPECT_TRUE(Shown(std::string(kShop) + "Content/Free"));
    // The top bar's add buttons open their own tab.
    ASSERT_TRUE(Click("TopBar/Gems/BtnAdd"));
    Frames(1);
    EXPECT_TRUE(Shown(std::string(kShop) + "Content/Gem"));
}

TEST_F(ShopTest, FreePackWaitsUntilMidnight) {
    now = {2024, 6, 12, 18, 0, 0};
    StartWithVideos();
    gm->SetShopViewIdx(3);
    OpenShop();
    const std::string pack = Pack("Free", "FreeCoins");
    ASSERT_TRUE(Usable(pack));
    const int coins = db->player()->coins;
    ASSERT_TRUE(Click(pack + "/BtnObj/Btn"));
    EXPECT_EQ(db->player()->coins, coins + 500);
    EXPECT_EQ(ReceivedCoins(), ae::fmt::RightN0(500));
    EXPECT_FALSE(Usable(pack));
    Frames(1);
    // From 18:00 midnight is six hours off, so a frame after the claim the countdown has just
    // dropped below 06:00:00.
    EXPECT_EQ(Time(pack), "05:59:59");
    ui::Find<FreePackageCtrl>(canvas, pack)->ClaimFreeReward();  // not due: nothing more
    EXPECT_EQ(db->player()->coins, coins + 500);
    gm->HidePanelReceiveReward();

    struct Case {
        ae::DateTime at;
        bool due;
    } cases[] = {{{2024, 6, 12, 23, 59, 59}, false}, {{2024, 6, 13, 0, 0, 0}, true}};
    // The last second of the day and the first of the next. The pack is due about six hours after
    // the claim, so the wait follows the calendar day, not a span of 24 hours.
    for (const Case& c : cases) {
        now = c.at;
        OpenShop();
        EXPECT_EQ(Usable(pack), c.due) << c.at.hour;
    }
    ASSERT_TRUE(Click(pack + "/BtnObj/Btn"));
    EXPECT_EQ(db->player()->coins, coins + 1000);
}

TEST_F(ShopTest, VideoPacksPayAfterAWatchedVideoAndWaitTheirCooldown) {
    StartWithVideos();
    gm->SetShopViewIdx(1);
    OpenShop();
    const std::string minutes = Pack("Coin", "CoinVideo");
    const int coins = db->player()->coins;
    // A skipped video pays nothing and starts no wait.
    video->plays = {Play::Skip, Play::Hold};
    // This tap uses up Skip; the next one gets Hold, which keeps the video open until EndHeld.
    ASSERT_TRUE(Click(minutes + "/BtnObj/Btn"));
    SettleVideo();
    EXPECT_EQ(db->player()->coins, coins);
    EXPECT_TRUE(Usable(minutes));
    // Watched, with taps while the video is out: paid once.
    ASSERT_TRUE(Click(minutes + "/BtnObj/Btn"));
    Frames(3);
    ASSERT_TRUE(video->holding());
    // Whether this tap lands does not matter: neither it nor the direct WatchVideo call may ask
    // for another video. playCount stays at 2, the skipped one and the held one.
    Click(minutes + "/BtnObj/Btn");
    ui::Find<WatchVideoPackageCtrl>(canvas, minutes)->WatchVideo();
    video->EndHeld(true);
    SettleVideo();
    EXPECT_EQ(video->playCount, 2);
    EXPECT_EQ(db->player()->coins, coins + 200);
    EXPECT_EQ(ReceivedCoins(), ae::fmt::RightN0(200));
    EXPECT_FALSE(Usable(minutes));
    EXPECT_EQ(Time(minutes).substr(0, 3), "01:");  // just under two minutes
    gm->HidePanelReceiveReward();
    const ae::DateTime paid = now;
    // The wait is 120 seconds, tried a second before and a second after its end.
    for (auto [after, due] : {std::pair{119, false}, std::pair{121, true}}) {
        now = paid.AddSeconds(after);
        OpenShop();
        EXPECT_EQ(Usable(minutes), due) << after;
        // The countdown stands in the button's caption, never over it.
        EXPECT_EQ(Shown(minutes + "/TimeText"), !due) << after;
        EXPECT_EQ(Shown(minutes + "/BtnObj/Btn/Watch"), due) << after;
    }
    // It runs out while the shop is open: the caption comes back.
    now = paid.AddSeconds(119);
    OpenShop();
    ASSERT_TRUE(Shown(minutes + "/TimeText"));
    now = paid.AddSeconds(122);
    // There is no OpenShop here: the open pack has to notice by itself that its wait is over.
    Seconds(3);
    EXPECT_TRUE(Usable(minutes));
    EXPECT_FALSE(Shown(minutes + "/TimeText"));
    EXPECT_TRUE(Shown(minutes + "/BtnObj/Btn/Watch"));
}

TEST_F(ShopTest, CappedDayAsksNoVideoForTheHoursPack) {
    StartWithVideos();
    gm->SetShopViewIdx(2);
    OpenShop();
    // With a cap of 0 the day's limit is already reached. hub is set by StartWithVideos, so this
    // has to follow it.
    hub->maxRewardPerDay = 0;
    const int gems = db->player()->gems;
    ASSERT_TRUE(Click(Pack("Gem", "GemHour") + "/BtnObj/Btn"));
    SettleVideo();
    // Checked between the two taps, so it speaks for GemHour alone; for GemVideo the test asks
    // that no gems come and the pack stays usable.
    EXPECT_EQ(video->playCount, 0);
    ASSERT_TRUE(Click(Pack("Gem", "GemVideo") + "/BtnObj/Btn"));
    SettleVideo();
    EXPECT_EQ(db->player()->gems, gems);
    EXPECT_TRUE(Usable(Pack("Gem", "GemVideo")));
    EXPECT_TRUE(Usable(Pack("Gem", "GemHour")));
}

// A pack stopped at each commit of its claim: the next start holds its payment with its wait,
// or neither (the pack still due).
TEST_F(ShopTest, APackStoppedAtAnyCommitIsPaidWithItsWaitOrStillDue) {
    // wealth folds both currencies into one number: 500 coins are 500000 and 5 gems are 5. tab has
    // to be the index of the tab in tabName.
    struct Case {
        int tab;
        const char* tabName;
        const char* name;
        int wealth;  // coins * 1000 + gems
        bool video;
    } cases[] = {
        {3, "Free", "FreeCoins", 500 * 1000, false},
        {3, "Free", "FreeGems", 5, false},
        {1, "Coin", "CoinVideo", 200 * 1000, true},
        {2, "Gem", "GemHour", 15, true},
    };
    struct Held {
        int wealth, earned, videos;
        bool waits;
    };
    for (const Case& c : cases) {
        const std::string pack = Pack(c.tabName, c.name);
        // The store is fetched on every call, because OpenSaveFile replaces it between before and
        // after.
        auto held = [&] {
            auto& store = ae::Prefs::Get();
            return Held{db->player()->coins * 1000 + db->player()->gems,
                        store.GetInt("nSpendCoin") * 1000 + store.GetInt("nSpendGem"),
                        store.GetInt("numRewardToday"), store.HasKey(std::string("shop") + c.name)};
        };
        // failFrom 0: nothing fails; returns the commits of the claim.
        auto run = [&](int failFrom, Held& before, Held& after) {
            commit_faults::Install();
            OpenSaveFile(true);
            StartWithVideos();
            gm->SetShopViewIdx(c.tab);
            OpenShop();
            before = held();
            // Armed only after the start-up and the reading of before, so the count covers the
            // claim and not the commits of the start.
            failFrom ? commit_faults::FailFrom(failFrom) : commit_faults::Count();
            EXPECT_TRUE(Click(pack + "/BtnObj/Btn"));
            SettleVideo();
            const int commits = commit_faults::Counted();
            commit_faults::Off();
            // The world is dropped but the file kept, so the second start sees only what was
            // committed. The faults are already off and do not touch its own writes.
            OpenSaveFile(false);
            StartWithVideos();
            gm->SetShopViewIdx(c.tab);
            OpenShop();
            after = held();
            return commits;
        };
        Held before{}, after{};
        const int commits = run(0, before, after);
        ASSERT_GE(commits, 1) << c.name;
        EXPECT_EQ(after.wealth, before.wealth + c.wealth) << c.name;
        // The run without faults gave the number of commits. With two, n = 1 lets nothing through
        // and n = 2 only the first; each run begins on a fresh file.
        for (int n = 1; n <= commits; ++n) {
            SCOPED_TRACE(std::string(c.name) + " stopped at commit " + std::to_string(n) + " of " + std::to_string(commits));
            run(n, before, after);
            // paid comes from the saved balance and the rest must agree with it. For CoinVideo,
            // paid means 200000 more in wealth and earned, a stored wait, an unusable button and
            // one more video; unpaid means none of these.
            const bool paid = after.wealth != before.wealth;
            EXPECT_EQ(after.wealth, before.wealth + (paid ? c.wealth : 0));
            EXPECT_EQ(after.earned, before.earned + (paid ? c.wealth : 0));
            EXPECT_EQ(after.waits, paid);
            EXPECT_EQ(Usable(pack), !paid);
            EXPECT_EQ(after.videos, before.videos + (paid && c.video ? 1 : 0)) << "the day's videos";
        }
    }
}

TEST_F(ShopTest, WideScreensScaleTheView) {
    struct Case {
        int w, h;
        float x, y;
    } cases[] = {{2160, 1080, 0.88f, 0.9f}, {2340, 1080, 0.8f, 0.8f}, {1920, 1080, 1, 1}};
    Start();
    for (const Case& c : cases) {
        ae::Screen::SetSize(c.w, c.h);
        Reopen();
        OpenShop();
        Frames(1);
        // The first 16 characters are Views/Store/Body, the path without its closing slash.
        const ae::Vec2 s = ui::Find(canvas, std::string(kShop).substr(0, 16))->transform()->localScale;
        EXPECT_FLOAT_EQ(s.x, c.x) << c.w;
        EXPECT_FLOAT_EQ(s.y, c.y) << c.w;
    }
    // The screen size is static and outlives the test, so the last case must not carry over into
    // later ones.
    ae::Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace menu_test
