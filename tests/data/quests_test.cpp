// Daily quests and achievements: counters, done and claimable flags, claims.
#include "data/achievement_data.h"
#include "data/pref_arrays.h"
#include "data/quest_data.h"
#include "db_fixture.h"
#include "log_capture.h"

namespace {

class QuestsTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        Start();
    }
    // The id serves directly as the table index and is not range checked, so pass only ids from 0
    // to 5.
    const EntityAchievement& A(int id) { return AchievementData::Achievements()[static_cast<std::size_t>(id)]; }
    const EntityDailyQuest& Quest(int id) { return QuestData::DailyQuests()[static_cast<std::size_t>(id)]; }
};

TEST(QuestTablesTest, AsShipped) {
    const auto& q = QuestData::DailyQuests();
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q[0].questName, "quest5");
    EXPECT_EQ(q[5].questDesc, "Complete win tournament 1 time");
    EXPECT_EQ(q[3].goal, 10);
    // Compares addresses: the list points at the table's own rows and not at copies.
    EXPECT_EQ(QuestData::GetDailyQuestData()[4], &q[4]);
    const auto& a = AchievementData::Achievements();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[2].goals[2], 3);
    EXPECT_EQ(a[0].archDesc, "Join versus ");
    EXPECT_EQ(a[3].archDesc, "Spend ");
    EXPECT_EQ(a[5].nGoal, 3);
    EXPECT_EQ(a[5].rewardHero, 44);
    EXPECT_EQ(a[5].rewardGems, (std::vector<int>{10, 10, 0}));
    // Ties the level count to the list of goals, and allows a reward hero for achievement 5 alone.
    for (const auto& e : a) {
        EXPECT_EQ(static_cast<int>(e.goals.size()), e.nGoal);
        EXPECT_EQ(e.rewardHero, e.archId == 5 ? 44 : -1);
    }
}

TEST_F(QuestsTest, DailyCountersMarkTheirQuests) {
    struct Case { int count; std::vector<bool> done; };
    // The counts must ascend, because the loop below only tops the counter up and never resets it.
    // Quest 1 is done at 5 and quest 3 at 10, and both stay done beyond their goals.
    for (const Case& c : {Case{4, {false, false, false, false, false, false}}, Case{5, {false, true, false, false, false, false}},
                          Case{9, {false, true, false, false, false, false}}, Case{10, {false, true, false, true, false, false}},
                          Case{11, {false, true, false, true, false, false}}}) {
        while (Q().nDailyVersus < c.count) Q().AddDailyVersus();
        EXPECT_EQ(Q().dailyQuestDone, c.done) << c.count;
        EXPECT_EQ(PrefArrays::GetBoolArray("dailyQuestDone"), c.done);
        EXPECT_EQ(Store().GetInt("nDailyVersus"), c.count);
    }
    for (int i = 0; i < 10; ++i) Q().AddDailyTournament();
    Q().AddDailyCompleteTournament();
    Q().AddDailyCompleteTournament();
    EXPECT_EQ(Q().dailyQuestDone, (std::vector<bool>{false, true, true, true, true, true}));
    // Quests 1 and 3 share the versus counter at 11, quests 2 and 4 the tournament counter at 10.
    // Quest 5 shows 2 although one completion is its goal, so progress is not capped.
    EXPECT_EQ(Q().GetDailyProgressQuest(), (std::vector<int>{0, 11, 10, 11, 10, 2}));
}

TEST_F(QuestsTest, FiveClaimsInAnyOrderCompleteQuestZero) {
    int redraws = 0;
    DbHooks::Get().redrawDailyQuests = [&] { ++redraws; };
    for (int id : {4, 1, 5, 2, 3}) {
        // Checked ahead of each claim, so the flag has to stay off through four claims and come on
        // with the fifth.
        EXPECT_FALSE(Q().dailyQuestDone[0]);
        Q().ClaimDoneDailyQuest(Quest(id));
    }
    EXPECT_TRUE(Q().dailyQuestDone[0]);
    EXPECT_EQ(Q().nDailyCompleteQuest, 5);
    // The terms are the rewards of the five quests: 4000 coins and 16 gems in all.
    EXPECT_EQ(P().coins, 500 + 500 + 1000 + 1000 + 1000);
    EXPECT_EQ(P().gems, 2 + 2 + 4 + 4 + 4);
    int coins = P().coins, gems = P().gems;
    Q().ClaimDoneDailyQuest(Quest(0));
    EXPECT_EQ(P().coins, coins + 1500);
    EXPECT_EQ(P().gems, gems + 5);
    // Claiming quest 0 itself does not count towards the quests completed, so the counter stays at
    // 5.
    EXPECT_EQ(Q().nDailyCompleteQuest, 5);
    EXPECT_EQ(Q().dailyQuestClaimed, std::vector<bool>(6, true));
    EXPECT_EQ(PrefArrays::GetBoolArray("dailyQuestClaimed"), std::vector<bool>(6, true));
    EXPECT_EQ(Store().GetInt("nDailyCompleteQuest"), 5);
    EXPECT_EQ(redraws, 6);
    EXPECT_EQ(Q().nSpendCoin, P().coins);  // rewards are gains
}

TEST_F(QuestsTest, AchievementBecomesClaimableAtItsGoalAndAdvances) {
    // The first goal is 25, so 24 wins must leave the flag off and the next one set it.
    for (int i = 0; i < 24; ++i) Q().AddVersusAchievement();
    EXPECT_FALSE(Q().achievementStatus[0]);
    Q().AddVersusAchievement();
    EXPECT_TRUE(Q().achievementStatus[0]);
    EXPECT_TRUE(PrefArrays::GetBoolArray("achievementStatus")[0]);
    EXPECT_EQ(Store().GetInt("nVersus"), 25);
    int redraws = 0;
    DbHooks::Get().redrawAchievements = [&] { ++redraws; };
    Q().ClaimAchievement(A(0));
    EXPECT_EQ(P().coins, 2000);
    EXPECT_EQ(Q().achievementState[0], 1);
    EXPECT_FALSE(Q().achievementStatus[0]);
    EXPECT_EQ(PrefArrays::GetIntArray("achievementState")[0], 1);
    EXPECT_EQ(redraws, 1);
    // The counter carries on from 25 after the claim: these 24 bring it to 49, one short of the
    // next goal.
    for (int i = 0; i < 24; ++i) Q().AddVersusAchievement();
    EXPECT_FALSE(Q().achievementStatus[0]);  // level 1 needs 50
    Q().AddVersusAchievement();
    EXPECT_TRUE(Q().achievementStatus[0]);
}

TEST_F(QuestsTest, LowGoalAfterAClaimIsClaimableAtOnceInMemoryOnly) {
    UseFileStore();
    Start();
    Q().achievementState[2] = 1;
    // 25 wins already exceed level 2's goal of 3, so claiming level 1 makes level 2 claimable
    // without another win.
    Q().nCompleteTournament = 25;
    Q().ClaimAchievement(A(2));
    EXPECT_EQ(P().coins, 2000);
    EXPECT_EQ(Q().achievementState[2], 2);
    EXPECT_TRUE(Q().achievementStatus[2]);  // level 2 needs 3
    // The flag raised by the claim is not written to the store, unlike one raised by a counter.
    EXPECT_FALSE(PrefArrays::GetBoolArray("achievementStatus")[2]);
    Q().ClaimAchievement(A(2));
    EXPECT_EQ(Q().achievementState[2], 3);  // level 3 needs 40
    EXPECT_FALSE(Q().achievementStatus[2]);

    // Restarted before the next tournament win, the level loads as not claimable...
    Q().achievementState[2] = 1;
    // Assigning the members does not touch the store, so the state and the win count are saved by
    // hand for the restart to read.
    PrefArrays::SetIntArray("achievementState", Q().achievementState);
    Store().SetInt("nCompleteTournament", 25);
    Q().nCompleteTournament = 25;
    Q().ClaimAchievement(A(2));
    ASSERT_TRUE(Q().achievementStatus[2]);
    Restart();
    EXPECT_EQ(Q().achievementState[2], 2);
    EXPECT_FALSE(Q().achievementStatus[2]);
    // ...and becomes claimable again at the next win.
    Q().AddCompleteTournamentAchievement();
    EXPECT_TRUE(Q().achievementStatus[2]);
    EXPECT_TRUE(PrefArrays::GetBoolArray("achievementStatus")[2]);
}

TEST_F(QuestsTest, FinishedAchievementStopsCounting) {
    // Wins are added until the level can be claimed, and each claim moves up one level. Ten claims
    // at 2000 coins give the 20000 below, and the tenth marks the achievement as finished.
    for (int level = 0; level < 10; ++level) {
        while (!Q().achievementStatus[0]) Q().AddVersusAchievement();
        Q().ClaimAchievement(A(0));
    }
    EXPECT_TRUE(Q().achievementClaimed[0]);
    EXPECT_TRUE(PrefArrays::GetBoolArray("achievementClaimed")[0]);
    EXPECT_EQ(Q().achievementState[0], 10);
    EXPECT_EQ(P().coins, 20000);
    int n = Q().nVersus;
    Q().AddVersusAchievement();
    EXPECT_EQ(Q().nVersus, n);
    EXPECT_EQ(Store().GetInt("nVersus"), n);
    LogCapture log;
    Q().ClaimAchievement(A(0));  // no level left: refused
    EXPECT_EQ(P().coins, 20000);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(QuestsTest, SpendCountersCountGainsOnly) {
    db->AddCoins(1500);
    EXPECT_EQ(Q().nSpendCoin, 1500);
    // Filling the purse directly bypasses AddCoins, so nSpendCoin stays at 1500. The purchase that
    // follows must not raise it either.
    P().coins = 20000;
    db->UnlockHeroByCoins(3);
    EXPECT_EQ(Q().nSpendCoin, 1500);
    db->AddGems(120);
    EXPECT_TRUE(Q().achievementStatus[4]);  // 100 gems gained
    EXPECT_EQ(Q().GetAchievementProgress(), (std::vector<int>{0, 0, 0, 1500, 120, 0}));
}

TEST_F(QuestsTest, ClaimingTheCoinAchievementFeedsItself) {
    // The counter is set directly to 1000 below the goal, so the next gain is the one that reaches
    // it.
    Q().nSpendCoin = 9000;
    db->AddCoins(1000);  // reaches 10000
    ASSERT_TRUE(Q().achievementStatus[3]);
    Q().ClaimAchievement(A(3));  // pays 1500 coins: 11500, short of 20000
    EXPECT_EQ(Q().nSpendCoin, 11500);
    EXPECT_EQ(Q().achievementState[3], 1);
    EXPECT_FALSE(Q().achievementStatus[3]);
}

TEST_F(QuestsTest, SpinAchievementPaysGemsThenTheHero) {
    // The first two levels pay 10 gems each, which makes the 20 below. The third pays none and
    // unlocks hero 44.
    for (int level = 0; level < 3; ++level) {
        while (!Q().achievementStatus[5]) Q().AddSpinAchievement();
        Q().ClaimAchievement(A(5));
    }
    EXPECT_EQ(P().gems, 20);
    EXPECT_EQ(P().coins, 0);
    EXPECT_TRUE(P().unlocks[44]->status);
    EXPECT_TRUE(Q().achievementClaimed[5]);
    EXPECT_EQ(Store().GetInt("nSpin"), 80);
}

TEST_F(QuestsTest, SpinCountIsSharedWithThePlayer) {
    db->UpdateNSpin();
    db->UpdateNSpin();
    EXPECT_EQ(P().nSpin, 2);
    EXPECT_EQ(Store().GetInt("nSpin"), 2);
    Restart();
    // The quest side's copy is checked after a restart, when it is loaded from the key that the
    // player's count was saved under.
    EXPECT_EQ(Q().nSpin, 2);
    EXPECT_EQ(Q().GetAchievementProgress()[5], 2);
}

TEST_F(QuestsTest, InconsistentSavedLevelsNeverIndexPastTheTable) {
    Q().achievementState[1] = 10;  // last level claimed, but not marked finished
    LogCapture log;
    Q().AddTournamentAchievement();
    EXPECT_EQ(Q().nTournament, 1);
    EXPECT_FALSE(Q().achievementStatus[1]);
    Q().ClaimAchievement(A(1));
    EXPECT_EQ(P().coins, 0);
    // Id 9 lies past the six quests and -1 before them, so both ends of the range are tried.
    EntityDailyQuest bogus(9, DailyQuestType::Versus, "x", "x", 1, 100, 1);
    Q().ClaimDoneDailyQuest(bogus);
    Q().DoneDailyQuest(-1);
    EXPECT_EQ(P().coins, 0);
    // Lines also takes in levels above the one given, so this counts warnings and errors together:
    // four for the four calls with an index outside the tables.
    EXPECT_EQ(log.Lines(ae::LogLevel::Warn).size(), 4u);
}

}  // namespace
