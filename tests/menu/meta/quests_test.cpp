/*
 * Drives the quest and achievement lists through their real buttons and checks when a row can be
 * claimed, what it pays and how it looks afterwards. A test writes counters straight into the
 * DbQuest of the running menu, then opens the panel, so the rows are drawn from them. Some claims
 * go directly to QACtrl, to prove that it refuses them itself when no row offers a button.
 */
#include "data/achievement_data.h"
#include "data/db_quest.h"
#include "data/quest_data.h"
#include "menu/meta/quests/achievements_view_ctrl.h"
#include "menu/meta/quests/aq_ctrl.h"
#include "menu/meta/quests/qa_ctrl.h"
#include "menu/menu_fixture.h"

namespace menu_test {
namespace {

namespace ui = ae::ui;

class QuestsTest : public MenuTest {
protected:
    static constexpr const char* kCard = "Panels/PanelQA/Card/";
    void SetUp() override {
        MenuTest::SetUp();
        Start();
        dq = ae::FindObjectOfType<DbQuest>(true);
        ASSERT_TRUE(dq);
    }
    // Tab 0 opens the achievements, any other value the quests. A failed ASSERT here only leaves
    // this helper; the calling test carries on.
    void Open(int tab) {
        gm->ShowPanelQA();
        Frames(1);
        ASSERT_TRUE(Click(std::string(kCard) + (tab == 0 ? "BtnAchievements" : "BtnQuests")));
        Frames(1);
    }
    std::string Row(const std::string& list, const std::string& row) const {
        return std::string(kCard) + list + "/Scroll/Content/" + row;
    }
    std::string Text(const std::string& path) const { return ui::Find<ae::UILabel>(canvas, path)->text; }
    // A due row swaps its progress for the button, so both are checked. The progress text stays
    // readable while hidden, which the 7 / 5 check below relies on.
    bool Claimable(const std::string& row) const { return Shown(row + "/BtnClaim") && !Shown(row + "/ProgressObj"); }
    int Coins() const { return db->player()->coins; }
    DbQuest* dq = nullptr;
};

TEST_F(QuestsTest, QuestRowsClaimAtTheirGoalsOnly) {
    // 7 lies between the goals of Quest1 (5) and Quest3 (10), so one counter gives a due row and
    // one that is not.
    dq->nDailyVersus = 7;
    Open(1);
    const std::string q1 = Row("Quests", "Quest1"), q3 = Row("Quests", "Quest3");
    EXPECT_TRUE(Claimable(q1));
    EXPECT_EQ(Text(q1 + "/ProgressObj/QuestProgressText"), "7 / 5");
    EXPECT_FALSE(Claimable(q3));
    EXPECT_EQ(Text(q3 + "/ProgressObj/QuestProgressText"), "7 / 10");

    const int coins = Coins(), gems = db->player()->gems;
    ASSERT_TRUE(Click(q1 + "/BtnClaim"));
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_EQ(db->player()->gems, gems + 2);
    EXPECT_TRUE(Shown("Panels/PanelReceive/Card/Items/ItemCoin"));
    EXPECT_TRUE(Shown("Panels/PanelReceive/Card/Items/ItemGem"));
    EXPECT_FALSE(Shown(q1));  // redrawn after the claim
    // Claims that are not due pay nothing, however they arrive.
    QACtrl::Instance->ClaimDoneQuest(*QuestData::GetDailyQuestData()[1]);
    // Entry 1 was claimed above and entry 3 stands at 7 of 10: one call repeats a paid claim, the
    // other comes too early.
    QACtrl::Instance->ClaimDoneQuest(*QuestData::GetDailyQuestData()[3]);
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_FALSE(dq->dailyQuestClaimed[3]);
}

TEST_F(QuestsTest, AllQuestsClaimedMakeTheMainQuestClaimableAndKeepItsRow) {
    dq->nDailyVersus = 10;
    dq->nDailyTournament = 10;
    dq->nDailyCompleteTournament = 1;
    Open(1);
    const std::string main = Row("Quests", "Quest0");
    for (int i = 1; i <= 5; ++i) {
        // Checked before each claim, so the last pass sees four quests claimed and the main one
        // still closed.
        EXPECT_FALSE(Claimable(main)) << i;
        ASSERT_TRUE(Click(Row("Quests", "Quest" + std::to_string(i)) + "/BtnClaim")) << i;
        gm->HidePanelReceiveReward();
        EXPECT_FALSE(Shown(Row("Quests", "Quest" + std::to_string(i))));
    }
    EXPECT_TRUE(Claimable(main));
    EXPECT_EQ(Text(main + "/ProgressObj/QuestProgressText"), "5 / 5");
    const int coins = Coins();
    ASSERT_TRUE(Click(main + "/BtnClaim"));
    EXPECT_EQ(Coins(), coins + 1500);
    // Unlike the five others, the main row stays once claimed and goes back to showing its
    // progress.
    EXPECT_TRUE(Shown(main));
    EXPECT_FALSE(Claimable(main));
    EXPECT_TRUE(Shown(main + "/ProgressObj"));
}

TEST_F(QuestsTest, AchievementRowsShowTheirLevelAndPayItOnce) {
    dq->nVersus = 12;
    Open(0);
    const std::string row = Row("Achievements", "Achievement0");
    EXPECT_EQ(Text(row + "/QuestDescText"), "Join versus  25 times");
    EXPECT_EQ(Text(row + "/Reward/RewardText"), "2000");
    EXPECT_TRUE(Shown(row + "/Reward/Coin"));
    EXPECT_EQ(Text(row + "/ProgressObj/QuestProgressText"), "12 / 25");
    EXPECT_FALSE(Claimable(row));
    EXPECT_FALSE(Shown(Row("Achievements", "Achievement5")));  // spins: never shown
    const int coins = Coins();
    QACtrl::Instance->ClaimDoneAchievement(AchievementData::Achievements()[0]);  // below its goal
    EXPECT_EQ(Coins(), coins);

    // 12 and 13 make 25, exactly the first goal, so reaching it is enough. Init then redraws the
    // panel, which is already open.
    for (int i = 0; i < 13; ++i) dq->AddVersusAchievement();
    gm->achievementsViewCtrl->Init();
    ASSERT_TRUE(Claimable(row));
    ASSERT_TRUE(Click(row + "/BtnClaim"));
    EXPECT_EQ(Coins(), coins + 2000);
    EXPECT_EQ(Text("Panels/PanelReceive/Card/Items/ItemCoin/Amount"), ae::fmt::RightN0(2000));
    EXPECT_EQ(Text(row + "/QuestDescText"), "Join versus  50 times");
    EXPECT_EQ(Text(row + "/ProgressObj/QuestProgressText"), "25 / 50");
    // A claim does not reset the counter: the row now stands at 25 of 50, so a second claim is too
    // early.
    QACtrl::Instance->ClaimDoneAchievement(AchievementData::Achievements()[0]);
    EXPECT_EQ(Coins(), coins + 2000);
    EXPECT_EQ(dq->achievementState[0], 1);
}

TEST_F(QuestsTest, FullyClaimedAchievementIsHiddenOrShowsItsLastLevel) {
    // Gems reached every level and all were claimed.
    dq->nSpendGem = 1000;
    dq->achievementState[4] = 10;
    dq->achievementClaimed[4] = true;
    // Won tournaments claimed to the end with fewer wins than levels: still shown, on its last level.
    dq->nCompleteTournament = 3;
    dq->achievementState[2] = 10;
    dq->achievementClaimed[2] = true;
    Open(0);
    // Both achievements hold state 10 and the claimed flag; the counters differ, 1000 gems against
    // 3 wins, and only the first row is hidden.
    EXPECT_FALSE(Shown(Row("Achievements", "Achievement4")));
    const std::string row = Row("Achievements", "Achievement2");
    ASSERT_TRUE(Shown(row));
    EXPECT_EQ(Text(row + "/QuestDescText"), "Win complete tournament 100 times");
    EXPECT_EQ(Text(row + "/BtnClaim/Text"), "claimed");
    EXPECT_FALSE(ui::Find<ae::UIButton>(canvas, row + "/BtnClaim")->IsInteractable());
}

TEST_F(QuestsTest, ReopensOnTheTabLastShown) {
    Open(1);
    EXPECT_TRUE(Shown(std::string(kCard) + "Quests"));
    EXPECT_FALSE(Shown(std::string(kCard) + "Achievements"));
    EXPECT_EQ(gm->aqViewIdx, 1);
    // Nothing picks a tab on the second opening, so the list shown has to come from the one
    // remembered.
    gm->HidePanelQA();
    gm->ShowPanelQA();
    Frames(1);
    EXPECT_TRUE(Shown(std::string(kCard) + "Quests"));
    EXPECT_FALSE(Shown(std::string(kCard) + "BtnQuests/HiddenObj"));
    EXPECT_TRUE(Shown(std::string(kCard) + "BtnAchievements/HiddenObj"));
}

}  // namespace
}  // namespace menu_test
