/*
 * Tests the lucky wheel's ways to a reward: the free spin with its cooldown, the spin bought with
 * a video, and the milestones that open as the spin count grows. A spin pays into the player data
 * as it starts and shows its prize when the wheel lands, so balances are compared at both moments.
 * WheelStopTest repeats a step with the commits to the save failing from a chosen one on, then
 * starts the game again and checks that the reward and its record were either both kept or both
 * lost.
 */
#include "data/commit_faults.h"
#include "data/lucky_wheel_data.h"
#include "engine/device/screen.h"
#include "menu/meta/wheel/lucky_wheel_ctrl.h"
#include "menu/rewards/panel_receive_items_ctrl.h"
#include "menu/meta_fixture.h"

namespace menu_test {
namespace {

namespace ui = ae::ui;

class WheelTest : public MetaTest {
protected:
    static constexpr const char* kCard = "Panels/PanelLuckyWheel/View/Card/";
    LuckyWheelCtrl* Wheel() const { return gm->panelWheelCtrl.get(); }
    void Open() {
        gm->ShowPanelLuckyWheel();
        Frames(2);
    }
    ae::UIButton* Button(const std::string& path) const {
        return ui::Find<ae::UIButton>(canvas, std::string(kCard) + path);
    }
    // Packs both balances into one number so that a single comparison covers them: 3 coins and 5
    // gems give 3005. The two stay apart as long as gems are below 1000.
    int Wealth() const { return db->player()->coins * 1000 + db->player()->gems; }
    // What the segment the wheel landed on pays, in the units of Wealth().
    int Paid(int segment) const {
        // The wheel's result is used directly as an index into the item list, so both must keep
        // the same order. Whatever is not a coin item is counted as gems.
        const auto* item = LuckyWheelData::LuckyWheelItems()[segment];
        return item->type == RewardType::Coin ? item->amount * 1000 : item->amount;
    }
    // Changes the count in the loaded player data, then calls Init() so that the bar, the text and
    // the milestone buttons are worked out from it again.
    void SetSpins(int n) {
        db->player()->nSpin = n;
        Wheel()->Init();
    }
};

TEST_F(WheelTest, ProgressTowardTheNextMilestone) {
    // The bar does not rise evenly. It stands at 0 up to 19 spins, takes a fixed value at 20, 40,
    // 60 and 80, and between those moves in nineteenths: 21 spins is one step past 20, 0.06 +
    // 0.234 / 19, or about 0.0723. The text keeps the old goal at the milestone itself, 20/20, and
    // turns to 21/40 one spin later. Past 80 both bar and text stay at their end.
    struct Case {
        int n;
        float value;
        const char* text;
    } cases[] = {
        {0, 0, "Spin 0/20 to get rewards"},
        {19, 0, "Spin 19/20 to get rewards"},
        {20, 0.06f, "Spin 20/20 to get rewards"},
        {21, 0.06f + 0.234f / 19, "Spin 21/40 to get rewards"},
        {40, 0.356f, "Spin 40/40 to get rewards"},
        {59, 0.356f + 19 * 0.2334f / 19, "Spin 59/60 to get rewards"},
        {60, 0.653f, "Spin 60/60 to get rewards"},
        {61, 0.653f + 0.283f / 19, "Spin 61/80 to get rewards"},
        {80, 1, "Spin 80/80 to get rewards"},
        {95, 1, "Spin 80/80 to get rewards"},
    };
    Start();
    Open();
    for (const Case& c : cases) {
        SetSpins(c.n);
        EXPECT_NEAR(Wheel()->spinProgressor->value, c.value, 1e-5f) << c.n;
        EXPECT_EQ(Wheel()->progressTxt->text, c.text) << c.n;
    }
    // A milestone is claimable once the spins pass its count, not at it.
    SetSpins(20);
    EXPECT_FALSE(Button("Right/Milestones/BtnClaim0")->IsInteractable());
    SetSpins(21);
    EXPECT_TRUE(Button("Right/Milestones/BtnClaim0")->IsInteractable());
    EXPECT_FALSE(Button("Right/Milestones/BtnClaim1")->IsInteractable());
}

TEST_F(WheelTest, FreeSpinPaysItsSegmentAndWaitsForItsCooldown) {
    StartWithVideos();
    Open();
    const int before = Wealth();
    ASSERT_TRUE(Button("Right/Spins/BtnSpin")->Click());
    EXPECT_TRUE(Wheel()->wheel->spinning());
    EXPECT_EQ(db->player()->nSpin, 1);
    // Paid as it starts, shown once it lands.
    EXPECT_EQ(Wealth(), before + Paid(Wheel()->wheel->result()));
    EXPECT_FALSE(Shown("Panels/PanelReceive"));
    for (const char* b : {"BtnClose", "Right/Spins/BtnSpin", "Right/Spins/BtnSpinVideo"})
        EXPECT_FALSE(Button(b)->IsInteractable()) << b;
    EXPECT_FALSE(Button("Right/Spins/BtnSpin")->Click());
    Seconds(6);
    ASSERT_FALSE(Wheel()->wheel->spinning());
    const int segment = Wheel()->wheel->result();
    // The same sum as at the start of the spin: landing shows the prize but must not pay it again.
    EXPECT_EQ(Wealth(), before + Paid(segment));
    EXPECT_TRUE(Shown("Panels/PanelReceive"));
    EXPECT_EQ(db->player()->nSpin, 1);
    EXPECT_EQ(Wheel()->progressTxt->text, "Spin 1/20 to get rewards");
    // The free spin stays on its cooldown after the spin; the others are usable again.
    EXPECT_TRUE(Button("BtnClose")->IsInteractable());
    EXPECT_TRUE(Button("Right/Spins/BtnSpinVideo")->IsInteractable());
    EXPECT_FALSE(Button("Right/Spins/BtnSpin")->IsInteractable());
    gm->HidePanelReceiveReward();
    gm->HidePanelLuckyWheel();
    // Entering the menu again must not free the spin, so the cooldown cannot live in the panel
    // alone.
    Reopen();
    Open();
    EXPECT_FALSE(Button("Right/Spins/BtnSpin")->IsInteractable());
    // Moves the clock on by 21,601 s, six hours and one second; the panel is then closed and
    // opened before the button is read again.
    now = now.AddSeconds(6 * 3600 + 1);
    gm->HidePanelLuckyWheel();
    Open();
    EXPECT_TRUE(Button("Right/Spins/BtnSpin")->IsInteractable());
}

TEST_F(WheelTest, VideoSpinOnlyAfterAWatchedVideo) {
    StartWithVideos();
    Open();
    const int before = Wealth();
    // The skipped video comes first and must leave the wheel still and nSpin at 0; the second,
    // watched to its end, starts the spin.
    video->plays = {Play::Skip, Play::Watch};
    ASSERT_TRUE(Button("Right/Spins/BtnSpinVideo")->Click());
    SettleVideo();
    EXPECT_FALSE(Wheel()->wheel->spinning());
    EXPECT_EQ(db->player()->nSpin, 0);
    ASSERT_TRUE(Button("Right/Spins/BtnSpinVideo")->Click());
    Button("Right/Spins/BtnSpinVideo")->Click();  // a second tap while the video is out
    SettleVideo();
    // One skipped and one watched video make two; the extra tap adds none.
    EXPECT_EQ(video->playCount, 2);
    EXPECT_TRUE(Wheel()->wheel->spinning());
    EXPECT_EQ(db->player()->nSpin, 1);
    // Closed mid-spin (Escape): the wheel lands at once and shows its prize, paid once.
    EXPECT_TRUE(gm->CloseTopPanel());
    EXPECT_FALSE(Wheel()->wheel->spinning());
    // The balance in before was read ahead of both videos, so this also proves that closing in
    // mid-spin pays nothing on top.
    EXPECT_EQ(Wealth(), before + Paid(Wheel()->wheel->result()));
    EXPECT_TRUE(Shown("Panels/PanelReceive"));
    EXPECT_FALSE(Button("Right/Spins/BtnSpinVideo")->IsInteractable());  // its cooldown runs

    // The daily cap: no video, no spin.
    gm->HidePanelReceiveReward();
    // An hour later the button takes a press again, so the refusal that follows comes from the cap
    // and not from the cooldown.
    now = now.AddSeconds(3600);
    hub->maxRewardPerDay = 0;
    Open();
    ASSERT_TRUE(Button("Right/Spins/BtnSpinVideo")->Click());
    SettleVideo();
    EXPECT_EQ(video->playCount, 2);
    EXPECT_EQ(db->player()->nSpin, 1);
}

TEST_F(WheelTest, EachMilestonePaysOnceAndStaysClaimed) {
    Start();
    Open();
    // 81 is one past the last milestone at 80, so all four can be claimed in a single opening of
    // the panel.
    SetSpins(81);
    const int coins = db->player()->coins;
    struct Case {
        int id, coins;
    } cases[] = {{0, 100}, {1, 300}, {2, 500}};
    int total = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(Click(std::string(kCard) + "Right/Milestones/BtnClaim" + std::to_string(c.id)));
        total += c.coins;
        EXPECT_EQ(db->player()->coins, coins + total) << c.id;
        EXPECT_EQ(ui::Find<ae::UILabel>(canvas, "Panels/PanelReceive/Card/Items/ItemCoin/Amount")->text,
                  ae::fmt::RightN0(c.coins));
        gm->HidePanelReceiveReward();
        EXPECT_FALSE(Click(std::string(kCard) + "Right/Milestones/BtnClaim" + std::to_string(c.id)));
        // A direct call goes round the disabled button, so the method itself has to check the flag
        // before it pays.
        Wheel()->ClaimAchievementReward(c.id);  // however it is pressed
        EXPECT_EQ(db->player()->coins, coins + total) << c.id;
    }
    ASSERT_FALSE(db->GetUnlockHeroStatus(LuckyWheelCtrl::kHeroMilestone)->status);
    ASSERT_TRUE(Click(std::string(kCard) + "Right/Milestones/BtnClaim3"));
    EXPECT_TRUE(db->GetUnlockHeroStatus(LuckyWheelCtrl::kHeroMilestone)->status);
    EXPECT_TRUE(Shown("Panels/PanelReceive/Card/Items/ItemHero"));
    EXPECT_EQ(db->player()->spinClaimProgress, std::vector<bool>(4, true));
    // Out of range, or not yet reached: nothing is paid or written.
    Wheel()->ClaimAchievementReward(4);
    Wheel()->ClaimAchievementReward(-1);
    // An id outside 0 to 3 must not make the list of flags grow either.
    EXPECT_EQ(db->player()->spinClaimProgress.size(), 4u);

    // Claimed across a restart of the game, and another spin leaves them so.
    Start();
    Open();
    // One more than the count the new start holds, whatever that is, so that Init() runs again
    // over the loaded flags.
    SetSpins(db->player()->nSpin + 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Shown(std::string(kCard) + "Right/Milestones/BtnClaim" + std::to_string(i) + "/ClaimedTxt")) << i;
        EXPECT_FALSE(Button("Right/Milestones/BtnClaim" + std::to_string(i))->IsInteractable()) << i;
    }
}

TEST_F(WheelTest, MilestoneBelowItsCountPaysNothing) {
    Start();
    Open();
    SetSpins(20);
    const int coins = db->player()->coins;
    // Called directly because the button is disabled at this count. The rule is "more than 20", so
    // exactly 20 spins pay nothing and leave the flag clear.
    Wheel()->ClaimAchievementReward(0);
    EXPECT_EQ(db->player()->coins, coins);
    EXPECT_FALSE(db->player()->spinClaimProgress[0]);
}

// What the next start holds after a stop at each commit of a step on the wheel: the reward with
// its record (the spin's count and cooldown, the milestone's flag), or neither.
class WheelStopTest : public WheelTest {
protected:
    struct Held {
        // earned packs two saved counters the way Wealth() packs the balances, so a reward must
        // raise both by the same amount.
        int spins, wealth, earned;
        bool cooldown, claimed0, hero;
    };
    // Reads the loaded player data and the open save, so it tells what was really stored only
    // after the save is opened again and the game restarted, as Run() does.
    Held Now() const {
        return {db->player()->nSpin,
                Wealth(),
                ae::Prefs::Get().GetInt("nSpendCoin") * 1000 + ae::Prefs::Get().GetInt("nSpendGem"),
                ae::Prefs::Get().HasKey("luckyFreeSpin"),
                db->player()->spinClaimProgress[0],
                db->GetUnlockHeroStatus(LuckyWheelCtrl::kHeroMilestone)->status};
    }
    // A fresh save with spins made, the wheel open; step() under commits failing from failFrom
    // (0: none), then the next start. Returns the commits step() made.
    template <class Step>
    int Run(int spins, int failFrom, Held& before, Held& after, Step step) {
        commit_faults::Install();
        OpenSaveFile(true);
        Start();
        // Written into the save after the first start has set it up, and followed by a second
        // start, because the running game would not take up a count changed behind it.
        ae::Prefs::Get().SetInt("nSpin", spins);
        OpenSaveFile(false);
        Start();
        Open();
        before = Now();
        // The commits before failFrom still succeed: with 2 the first is stored and the second and
        // later ones fail, with 1 nothing of the step is stored.
        failFrom ? commit_faults::FailFrom(failFrom) : commit_faults::Count();
        step();
        // The count is taken before the faults are switched off, and they are off before the next
        // start, which must be able to write to the save.
        const int commits = commit_faults::Counted();
        commit_faults::Off();
        OpenSaveFile(false);
        Start();
        Open();
        after = Now();
        return commits;
    }
};

TEST_F(WheelStopTest, AFreeSpinStoppedAtAnyCommitIsUnusedOrPaid) {
    // Kept outside the step because Run() restarts the game afterwards, and the new wheel no
    // longer knows where the old one landed.
    int segment = -1;
    auto spin = [&] {
        ASSERT_TRUE(Button("Right/Spins/BtnSpin")->Click());
        segment = Wheel()->wheel->result();
        // Waits for the landing inside the step, so that commits made then are counted and made to
        // fail as well.
        Seconds(6);
    };
    Held before{}, after{};
    const int commits = Run(0, 0, before, after, spin);
    // With no commit counted, the loop below would never stop a spin and the test would pass
    // without testing anything.
    ASSERT_GE(commits, 1);
    EXPECT_EQ(after.spins, 1);
    // Runs one round more than there are commits. With two commits, rounds 1 and 2 fail from that
    // commit on, and round 3 passes 0, so nothing fails and the spin must be paid.
    for (int n = 1; n <= commits + 1; ++n) {
        SCOPED_TRACE("stopped at commit " + std::to_string(n) + " of " + std::to_string(commits));
        Run(0, n <= commits ? n : 0, before, after, spin);
        // The stored spin count decides which outcome is expected; wealth, earned, cooldown and
        // button must then all agree with it.
        const bool paid = after.spins == 1;
        if (n > commits) { EXPECT_TRUE(paid); }
        EXPECT_EQ(after.wealth, before.wealth + (paid ? Paid(segment) : 0));
        EXPECT_EQ(after.earned, before.earned + (paid ? Paid(segment) : 0));
        EXPECT_EQ(after.cooldown, paid);
        EXPECT_EQ(Button("Right/Spins/BtnSpin")->IsInteractable(), !paid) << "the free spin is due while unused";
        if (!paid) { EXPECT_EQ(after.spins, 0); }
    }
}

TEST_F(WheelStopTest, AMilestoneStoppedAtAnyCommitIsClaimedOnceOrStillClaimable) {
    // Milestone 0 pays coins at 21 spins; milestone 3 gives a hero at 81, so its coin amount is 0
    // and the hero's status is compared instead.
    struct Case {
        int id, spins, coins;
    } cases[] = {{0, 21, 100}, {3, 81, 0}};
    for (const Case& c : cases) {
        const std::string btn = "Right/Milestones/BtnClaim" + std::to_string(c.id);
        auto claim = [&] { ASSERT_TRUE(Button(btn)->Click()); };
        Held before{}, after{};
        const int commits = Run(c.spins, 0, before, after, claim);
        ASSERT_GE(commits, 1);
        // Checked on the restarted game, so the flag has come back from the save. This run without
        // faults serves as the control, and the loop below needs no extra round.
        EXPECT_TRUE(db->player()->spinClaimProgress[c.id]);
        for (int n = 1; n <= commits; ++n) {
            SCOPED_TRACE("milestone " + std::to_string(c.id) + " stopped at commit " + std::to_string(n));
            Run(c.spins, n, before, after, claim);
            const bool claimed = db->player()->spinClaimProgress[c.id];
            EXPECT_EQ(Button(btn)->IsInteractable(), !claimed);
            if (c.id == 3) {
                EXPECT_EQ(after.hero, claimed) << "the hero with its flag";
            } else {
                // 100 coins count as 100,000 in the units of Wealth(). A balance that grew without
                // its flag, or a flag without its coins, fails here.
                EXPECT_EQ(after.wealth, before.wealth + (claimed ? c.coins * 1000 : 0));
                EXPECT_EQ(after.earned, before.earned + (claimed ? c.coins * 1000 : 0));
            }
        }
    }
}

TEST_F(WheelTest, WideScreensScaleTheView) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{2160, 1080, 0.925f}, {2268, 1080, 0.875f}, {1920, 1080, 1}};
    Start();
    // The ratios are 2.0, 2.1 and about 1.78: the wider the screen, the smaller the view, with no
    // scaling at 1920 x 1080.
    for (const Case& c : cases) {
        ae::Screen::SetSize(c.w, c.h);
        Reopen();
        Open();
        EXPECT_FLOAT_EQ(ui::Find(canvas, "Panels/PanelLuckyWheel/View")->transform()->localScale.x, c.scale) << c.w;
    }
    // Puts the shared screen size back for the tests that run next.
    ae::Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace menu_test
