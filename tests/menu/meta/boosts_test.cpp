/*
 * Taps the tiles of the boost panel, lets a scripted video end in some way, and compares three
 * views of the result: the flags in the game state, the look of the tiles, and the battle that
 * uses the boosts up. Index i stands for the same boost in kTiles, in Flags() and in the expected
 * arrays, so the three orders must stay alike. A video's outcome is scripted before the tap that
 * asks for it, and SettleVideo() runs before the result is read.
 */
#include "battle/scene/gp_v3.h"
#include "menu/meta/boosts/panel_fight_booster_versus_ctrl.h"
#include "menu/meta_fixture.h"

namespace menu_test {
namespace {

namespace ui = ae::ui;

class BoostsTest : public MetaTest {
protected:
    PanelFightBoosterVersusCtrl* Panel() const { return PanelFightBoosterVersusCtrl::Instance.get(); }
    void Open() {
        ASSERT_TRUE(Panel());
        Panel()->Show();
        Frames(1);
    }
    static constexpr const char* kTiles[] = {"Power", "Hp", "Ki"};
    std::string Tile(int i) const { return std::string("Panels/PanelBoost/Card/") + kTiles[i]; }
    // Taken look: dimmed, marked, not pressable, no video icon.
    void ExpectLooks(std::array<bool, 3> taken, const char* where) {
        for (int i = 0; i < 3; ++i) {
            auto* group = ui::Find<ae::UICanvasGroup>(canvas, Tile(i));
            ASSERT_TRUE(group);
            EXPECT_FLOAT_EQ(group->alpha, taken[i] ? 0.6f : 1.f) << kTiles[i] << " " << where;
            EXPECT_EQ(Shown(Tile(i) + "/UsedImg"), taken[i]) << kTiles[i] << " " << where;
            EXPECT_EQ(Shown(Tile(i) + "/BtnBoost/AdsImg"), !taken[i]) << kTiles[i] << " " << where;
            EXPECT_EQ(ui::Find<ae::UIButton>(canvas, Tile(i) + "/BtnBoost")->IsInteractable(), !taken[i])
                << kTiles[i] << " " << where;
        }
    }
    std::array<bool, 3> Flags() const {
        return {db->battleBoosts.boostPower, db->battleBoosts.boostHp, db->battleBoosts.boostKi};
    }
};

TEST_F(BoostsTest, OpensWithTheTakenBoostsDimmed) {
    Start();
    db->battleBoosts.boostHp = true;
    Open();
    ExpectLooks({false, true, false}, "HP taken");
    // A false return shows that the press was refused by the button itself, before a video could
    // be asked for.
    EXPECT_FALSE(Click(Tile(1) + "/BtnBoost"));
}

TEST_F(BoostsTest, WatchedVideoTakesTheBoostForOneVersusBattle) {
    StartWithVideos();
    Open();
    ASSERT_TRUE(Click(Tile(2) + "/BtnBoost"));
    // Taps while the video is out ask for no second one.
    Click(Tile(2) + "/BtnBoost");
    // This tap is on another tile, so playCount 1 and a clear boostPower show that it is neither
    // queued nor granted when the Ki video ends.
    Click(Tile(0) + "/BtnBoost");
    SettleVideo();
    EXPECT_EQ(video->playCount, 1);
    EXPECT_EQ(Flags(), (std::array<bool, 3>{false, false, true}));
    ExpectLooks({false, false, true}, "after the Ki video");
    EXPECT_TRUE(StoreCtrl::Instance()->claimBoost.Empty());

    // Closed and opened again from another view: still taken.
    Panel()->Hide();
    Open();
    ExpectLooks({false, false, true}, "reopened");

    gm->LoadVersusGamePlay();
    Seconds(3);
    GPV3* gp = ae::FindObjectOfType<GPV3>();
    ASSERT_TRUE(gp);
    EXPECT_TRUE(gp->battleBoosts.boostKi);
    EXPECT_FALSE(gp->battleBoosts.boostPower);
    // The battle keeps a copy of its own: boostKi is still set there while the menu's flags are
    // already cleared, which limits the boost to one battle.
    EXPECT_EQ(Flags(), (std::array<bool, 3>{false, false, false}));

    Reopen();
    Open();
    ExpectLooks({false, false, false}, "after the battle");
}

TEST_F(BoostsTest, RefusedOrUnfinishedVideoLeavesTheBoostAvailable) {
    struct Case {
        const char* name;
        Play play;
        int cap;
    } cases[] = {{"skipped", Play::Skip, -1}, {"failed", Play::Fail, -1}, {"daily cap", Play::Watch, 0}};
    for (const Case& c : cases) {
        StartWithVideos();
        // With a cap of 0 the script still says Watch, so the cap alone can be what keeps the
        // boost from being given.
        hub->maxRewardPerDay = c.cap;
        video->plays = {c.play};
        Open();
        ASSERT_TRUE(Click(Tile(0) + "/BtnBoost")) << c.name;
        SettleVideo();
        EXPECT_EQ(Flags(), (std::array<bool, 3>{false, false, false})) << c.name;
        ExpectLooks({false, false, false}, c.name);
        EXPECT_FALSE(Panel()->pending()) << c.name;
        EXPECT_TRUE(StoreCtrl::Instance()->claimBoost.Empty()) << c.name;
    }
}

TEST_F(BoostsTest, PanelClosedWhileTheVideoIsOutStillTakesTheBoost) {
    StartWithVideos();
    video->plays = {Play::Hold};
    Open();
    ASSERT_TRUE(Click(Tile(0) + "/BtnBoost"));
    Frames(3);
    ASSERT_TRUE(video->holding());
    // The grant must not depend on the open panel: it is closed here while the video is held, and
    // EndHeld(true) then ends the video as watched.
    EXPECT_TRUE(gm->CloseTopPanel());
    video->EndHeld(true);
    SettleVideo();
    EXPECT_TRUE(db->battleBoosts.boostPower);
    Open();
    ExpectLooks({true, false, false}, "reopened after the video");
}

}  // namespace
}  // namespace menu_test
