/*
 * Walks the daily gift track by moving the clock and entering the menu again, then checks the tile
 * row, the amount shown, what is paid and whether the prompt comes back. Two counters run apart:
 * the calendar date set by Day(), and rewardDay(), which goes up by one per claim and so skips
 * nothing when a date is missed. The date has to change before Reopen(), because the prompt is
 * decided as the menu is entered. The video tests begin with StartOnDay(), which sets both
 * counters.
 */
#include "data/daily_reward_data.h"
#include "engine/device/screen.h"
#include "menu/meta/login/panel_claim_ctrl.h"
#include "menu/rewards/panel_effect_ctrl.h"
#include "menu/meta/login/panel_daily_reward_ctrl.h"
#include "menu/shell/wide_screen.h"
#include "menu/meta_fixture.h"

namespace menu_test {
namespace {

namespace ui = ae::ui;

class DailyTest : public MetaTest {
protected:
    static constexpr const char* kPanel = "Panels/PanelDaily";
    static constexpr const char* kClaim = "Panels/PanelDaily/PanelClaim/Card/";
    // The clock override reads now at every call, so the new date holds at once, even for a world
    // that is already running.
    void Day(int d) { now = {2024, 6, d, 10, 0, 0}; }
    PanelClaimCtrl* Claim() const { return gm->panelDaily->panelClaim.get(); }
    // The menu entered on June d, the panel open and its claim sub-panel shown.
    void EnterAndOpenClaim(int d) {
        Day(d);
        Reopen();
        // Nothing here calls ShowPanelDaily(), so this also proves that the panel opens by itself
        // on a new day.
        ASSERT_TRUE(Shown(kPanel));
        ASSERT_TRUE(Click("Panels/PanelDaily/View/Body/Card/BtnClaim"));
        ASSERT_TRUE(Shown("Panels/PanelDaily/PanelClaim"));
    }
    // One letter per tile, with Selected tested before Claimed: two gifts taken and the third due
    // reads "CCS----".
    std::string Tiles() const {
        std::string s;
        for (int i = 0; i <= DailyRewardData::kLastDay; ++i) {
            const std::string tile = "Panels/PanelDaily/View/Body/Card/Days/Day" + std::to_string(i);
            s += Shown(tile + "/Selected") ? 'S' : Shown(tile + "/Claimed") ? 'C' : '-';
        }
        return s;
    }
    std::string Text(const std::string& path) const { return ui::Find<ae::UILabel>(canvas, path)->text; }
    void StartOnDay(int rewardDay, int date) {
        // The track is stepped forward on the day before, so that date counts as a new day with
        // its gift still open. StartOnDay(2, 5) starts on June 4, steps to gift 2 and enters on
        // June 5.
        Day(date - 1);
        StartWithVideos();
        while (db->rewardDay() < rewardDay) db->SetDailyRewardDay();
        EnterAndOpenClaim(date);
    }
};

TEST_F(DailyTest, AWeekOfDaysPaysEachGiftOnce) {
    Day(1);
    Start();
    ASSERT_EQ(db->rewardDay(), 0);
    const int heroes = static_cast<int>(db->GetUnlockHeroes().size());
    // Gifts 0 to 2 are taken on June 2 to 4 and gifts 3 to 6 on June 6 to 9, so June 5 passes
    // without a claim.
    for (int day = 0; day <= DailyRewardData::kLastDay; ++day) {
        SCOPED_TRACE(day);
        // A missed calendar day on the fourth step changes nothing: the next gift is still due.
        EnterAndOpenClaim(day < 3 ? 2 + day : 3 + day);
        // The length must equal kLastDay + 1, the number of letters Tiles() returns.
        std::string want(7, '-');
        for (int i = 0; i < day; ++i) want[i] = 'C';
        want[day] = 'S';
        EXPECT_EQ(Tiles(), want);
        const DailyReward gift = DailyRewardData::GetDailyReward(day);
        const int coins = db->player()->coins, gems = db->player()->gems;
        // A hero cannot be tripled, so its card offers BtnOk alone, and the effect panel used for
        // coins and gems stays off.
        if (gift.type == RewardType::Hero) {
            EXPECT_FALSE(Shown(std::string(kClaim) + "Btns/BtnAds"));
            EXPECT_FALSE(Shown(std::string(kClaim) + "Btns/BtnNo"));
            ASSERT_TRUE(Click(std::string(kClaim) + "Btns/BtnOk"));
            EXPECT_EQ(static_cast<int>(db->GetUnlockHeroes().size()), heroes + 1);
            EXPECT_TRUE(db->GetUnlockHeroStatus(DailyRewardData::kGiftHero)->status);
            EXPECT_FALSE(gm->panelEffect->gameObject()->activeSelf());
        } else {
            const bool coin = gift.type == RewardType::Coin;
            EXPECT_EQ(Text(std::string(kClaim) + (coin ? "ItemCoin/Amount" : "ItemGem/Amount")),
                      ae::fmt::RightN0(gift.rewards));
            EXPECT_TRUE(Shown(std::string(kClaim) + "Btns/BtnAds"));
            ASSERT_TRUE(Click(std::string(kClaim) + "Btns/BtnNo"));
            EXPECT_EQ(db->player()->coins, coins + (coin ? gift.rewards : 0));
            EXPECT_EQ(db->player()->gems, gems + (coin ? 0 : gift.rewards));
            EXPECT_TRUE(gm->panelEffect->gameObject()->activeSelf());
        }
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(db->rewardDay(), day + 1);
        // The same day again: no prompt, and the gift button cannot take tomorrow's gift.
        Reopen();
        EXPECT_FALSE(Shown(kPanel));
        // The panel is forced open and pointed at the next gift, then the claim is tried by button
        // and by direct call. Both must refuse, since the date has not moved since the last claim.
        gm->ShowPanelDaily();
        gm->panelDaily->ShowReward(db->rewardDay());
        EXPECT_FALSE(Click("Panels/PanelDaily/View/Body/Card/BtnClaim"));
        gm->panelDaily->ShowPanelClaim();
        EXPECT_FALSE(Shown("Panels/PanelDaily/PanelClaim"));
        gm->HidePanelDaily();
    }
    // After seven claims rewardDay() is 7, past kLastDay, so even a new date brings no prompt.
    Day(20);
    Reopen();
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(DailyTest, TripledByAWatchedVideoOnlyOnce) {
    StartOnDay(2, 5);
    EXPECT_EQ(Tiles(), "CCS----");
    const std::string amount = std::string(kClaim) + "ItemCoin/Amount";
    EXPECT_EQ(Text(amount), "     2,500");
    // The failed video comes first: it must leave the amount and the buttons as they were, so that
    // the second try can still triple 2,500 to 7,500.
    video->plays = {Play::Fail, Play::Watch};
    ASSERT_TRUE(Click(std::string(kClaim) + "Btns/BtnAds"));
    SettleVideo();
    EXPECT_EQ(Text(amount), "     2,500");
    EXPECT_TRUE(Shown(std::string(kClaim) + "Btns"));
    ASSERT_TRUE(Click(std::string(kClaim) + "Btns/BtnAds"));
    SettleVideo();
    EXPECT_EQ(Text(amount), "     7,500");
    // Hiding Btns takes away both the video button and the plain claim, which leaves BtnAfterAds
    // as the way to take the tripled gift.
    EXPECT_FALSE(Shown(std::string(kClaim) + "Btns"));
    EXPECT_TRUE(StoreCtrl::Instance()->claimX3.Empty());
    // Read after the video, so the difference below shows that the claim pays the full 7,500.
    const int coins = db->player()->coins;
    ASSERT_TRUE(Click(std::string(kClaim) + "BtnAfterAds/BtnClaim"));
    EXPECT_EQ(db->player()->coins, coins + 7500);
    EXPECT_EQ(db->rewardDay(), 3);
}

TEST_F(DailyTest, VideoOutHoldsTheClaimAndSurvivesAClose) {
    StartOnDay(1, 5);
    video->plays = {Play::Hold};
    ASSERT_TRUE(Click(std::string(kClaim) + "Btns/BtnAds"));
    Frames(3);
    ASSERT_TRUE(video->holding());
    // A second tap asks for no second video; the plain claim waits for the answer.
    Click(std::string(kClaim) + "Btns/BtnAds");
    Click(std::string(kClaim) + "Btns/BtnNo");
    // An unchanged step shows that BtnNo paid nothing; otherwise the gift would be gone before the
    // video's answer arrived.
    EXPECT_EQ(db->rewardDay(), 1);
    // Closed while the video is out: the watched video still counts when the gift is taken.
    EXPECT_TRUE(gm->CloseTopPanel());
    video->EndHeld(true);
    SettleVideo();
    EXPECT_EQ(video->playCount, 1);
    gm->ShowPanelDaily();
    ASSERT_TRUE(Click("Panels/PanelDaily/View/Body/Card/BtnClaim"));
    // The 30 gems already include the tripling, and the claim below pays exactly what the label
    // shows.
    EXPECT_EQ(Text(std::string(kClaim) + "ItemGem/Amount"), ae::fmt::RightN0(30));
    const int gems = db->player()->gems;
    ASSERT_TRUE(Click(std::string(kClaim) + "BtnAfterAds/BtnClaim"));
    EXPECT_EQ(db->player()->gems, gems + 30);
}

TEST_F(DailyTest, WideScreensScaleTheView) {
    struct Case {
        int w, h;
        float view, child;
    } cases[] = {{2400, 1080, 1, 0.85f}, {1920, 1080, 1, 1}, {2160, 1080, 0.92f, 1}};
    Start();
    for (const Case& c : cases) {
        // The size is set before Reopen(), so the menu scene is built at it. At 2400 x 1080 (ratio
        // 2.22) the view keeps scale 1 and its first child shrinks, while at 2160 x 1080 (ratio
        // 2.0) the view itself shrinks.
        ae::Screen::SetSize(c.w, c.h);
        Reopen();
        gm->ShowPanelDaily();
        Frames(1);
        ae::Transform* view = gm->panelDaily->viewTrans->transform();
        EXPECT_FLOAT_EQ(view->localScale.x, c.view) << c.w;
        EXPECT_FLOAT_EQ(view->children().front()->localScale.x, c.child) << c.w;
    }
    // The screen size is not part of the world and would carry over into the tests that follow.
    ae::Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace menu_test
