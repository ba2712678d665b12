// What changes with the date: trial heroes, the daily quests and the login reward.
#include "data/daily_reward_data.h"
#include "data/pref_arrays.h"
#include "data/quest_data.h"
#include "db_fixture.h"

namespace {

// Plays several days of the game by moving the fixture's clock and starting again on the same
// store. Moving the clock alone renews nothing: trial heroes and daily quests compare their stored
// date with today's while loading, so a test calls NextDay and then Restart. The login reward is
// the exception, as it advances only through SetDailyRewardDay and ClaimDailyRewardDay. Both sides
// of a roll-over are checked, the values in memory and those written to the store.
class DaysTest : public DbFixture {
protected:
    void NextDay() { now = now.AddDays(1); }
};

TEST_F(DaysTest, TrialHeroesRenewOnlyAtTheFirstLoadOfANewDay) {
    Start();
    EXPECT_EQ(db->trialDateStr, "3/10/2024");
    db->UpdateTrialAdsSuccess();
    db->UpdateTrialSuccess();
    // Eleven hours later but on the same date: what counts is the calendar day, not the time
    // passed.
    now.hour = 23;
    Restart();  // same date
    EXPECT_TRUE(db->trialAds);
    EXPECT_TRUE(db->trialStatus);
    // Hero 1 is unlocked from the start, so this first list does not come from the draw among
    // locked heroes that the next day brings.
    EXPECT_EQ(db->trialHeroes, (std::vector<int>{1, 3, 13, 34, 39, 45, 46, 48, 50}));

    NextDay();  // past midnight within the run: nothing is renewed until the next start
    EXPECT_TRUE(db->trialAds);
    Restart();
    EXPECT_EQ(db->trialDateStr, "3/11/2024");
    EXPECT_EQ(Store().GetString("trialDateStr"), "3/11/2024");
    EXPECT_FALSE(db->trialAds);
    EXPECT_FALSE(db->trialStatus);
    // The default of 9 makes an absent key fail, so the cleared flags must really have been
    // written during the load.
    EXPECT_EQ(Store().GetInt("trialAds", 9), 0);
    EXPECT_EQ(Store().GetInt("trialStatus", 9), 0);
    ASSERT_EQ(db->trialHeroes.size(), 9u);
    for (int id : db->trialHeroes) {
        EXPECT_FALSE(P().unlocks[id]->status);
        EXPECT_TRUE(P().unlocks[id]->ready);
    }
    EXPECT_EQ(PrefArrays::GetIntArray("trialHeroes"), db->trialHeroes);
    auto drawn = db->trialHeroes;
    Restart();  // the same day again: the drawn heroes stay
    EXPECT_EQ(db->trialHeroes, drawn);
}

TEST_F(DaysTest, AChangedDateFormatCountsAsANewDay) {
    Start();
    db->UpdateTrialAdsSuccess();
    Q().AddDailyVersus();
    // Both texts name the clock's own day, but neither reads "3/10/2024". The dates are compared
    // as text, so a different spelling is enough to renew.
    Store().SetString("trialDateStr", "2024-03-10");
    Store().SetString("dailyToday", "10.03.2024");
    Restart();
    EXPECT_FALSE(db->trialAds);
    EXPECT_EQ(Q().nDailyVersus, 0);
}

TEST_F(DaysTest, DailyQuestsResetOnANewDayAndRestoreOnTheSameDay) {
    Start();
    for (int i = 0; i < 5; ++i) Q().AddDailyVersus();
    Q().AddDailyTournament();
    Q().AddDailyCompleteTournament();
    Q().ClaimDoneDailyQuest(QuestData::DailyQuests()[1]);
    Restart();
    EXPECT_EQ(Q().nDailyVersus, 5);
    EXPECT_EQ(Q().nDailyTournament, 1);
    EXPECT_EQ(Q().nDailyCompleteTournament, 1);
    EXPECT_EQ(Q().nDailyCompleteQuest, 1);
    // Entry 5 is done but not claimed, while entry 1 is both, so the two arrays must each be
    // restored on their own.
    EXPECT_EQ(Q().dailyQuestDone, (std::vector<bool>{false, true, false, false, false, true}));
    EXPECT_EQ(Q().dailyQuestClaimed, (std::vector<bool>{false, true, false, false, false, false}));

    NextDay();
    Restart();
    EXPECT_EQ(Q().dailyToday, "3/11/2024");
    EXPECT_EQ(Q().GetDailyProgressQuest(), std::vector<int>(6, 0));
    EXPECT_EQ(Q().dailyQuestDone, std::vector<bool>(6, false));
    EXPECT_EQ(Q().dailyQuestClaimed, std::vector<bool>(6, false));
    EXPECT_EQ(Store().GetString("dailyToday"), "3/11/2024");
    EXPECT_EQ(Store().GetInt("nDailyVersus", 9), 0);
    EXPECT_EQ(PrefArrays::GetBoolArray("dailyQuestDone"), std::vector<bool>(6, false));
    // Achievements do not roll over.
    EXPECT_EQ(Q().nSpendCoin, 500);
}

TEST_F(DaysTest, LoginRewardSteps) {
    Start();
    EXPECT_EQ(db->rewardDay(), -1);
    EXPECT_EQ(db->rewardDateStr(), "");
    // First menu opening after installation: the count starts, nothing is paid.
    db->SetDailyRewardDay();
    // Today's date is stored with the 0, so the first reward is not offered until the date
    // changes.
    EXPECT_EQ(db->rewardDay(), 0);
    EXPECT_EQ(Store().GetInt("rewardDay"), 0);
    EXPECT_EQ(Store().GetString("rewardDateStr"), "3/10/2024");
    EXPECT_EQ(P().coins, 0);

    int expectedCoins = 0, expectedGems = 0;
    for (int day = 0; day <= 6; ++day) {
        NextDay();
        Restart();
        // A reward is on offer when the stored date differs from today's; each claim stores
        // today's date and so closes the offer until the next day.
        ASSERT_NE(db->rewardDateStr(), ae::Clock::ShortDateToday());  // offered today
        DailyReward r = DailyRewardData::GetDailyReward(db->rewardDay());
        db->ClaimDailyRewardDay(r);
        if (r.type == RewardType::Coin) expectedCoins += r.rewards;
        if (r.type == RewardType::Gem) expectedGems += r.rewards;
        EXPECT_EQ(db->rewardDay(), day + 1);
        EXPECT_EQ(db->rewardDateStr(), ae::Clock::ShortDateToday());
        EXPECT_EQ(P().coins, expectedCoins);
        EXPECT_EQ(P().gems, expectedGems);
    }
    // Coins come on days 0, 2 and 4 (1000 + 2500 + 5000), gems on days 1, 3 and 5 (10 + 20 + 40).
    // Day 6 pays hero 62 instead.
    EXPECT_EQ(expectedCoins, 8500);
    EXPECT_EQ(expectedGems, 70);
    EXPECT_TRUE(P().unlocks[62]->status);
    EXPECT_EQ(Store().GetInt("rewardDay"), 7);
    EXPECT_EQ(Q().nSpendCoin, 8500);  // gains feed the achievements
    Restart();
    EXPECT_EQ(db->rewardDay(), 7);
}

TEST_F(DaysTest, TripledClaimPaysTheGivenAmount) {
    Start();
    db->SetDailyRewardDay();
    // The reward passed in is paid as it is, here three times day 0's 1000, without a look at the
    // schedule. The claim does not compare dates either: it pays on the very day SetDailyRewardDay
    // stored, so the caller decides whether a reward is due.
    db->ClaimDailyRewardDay({RewardType::Coin, 3000});
    EXPECT_EQ(P().coins, 3000);
    EXPECT_EQ(db->rewardDay(), 1);
}

TEST(DailyRewardDataTest, Schedule) {
    // For a Hero reward the amount is the hero's id, not a quantity. Days outside 0 to 6, such as
    // 7 and -1, give the same hero as day 6.
    struct Case { int day; RewardType type; int amount; };
    for (const Case& c : {Case{0, RewardType::Coin, 1000}, Case{1, RewardType::Gem, 10}, Case{2, RewardType::Coin, 2500},
                          Case{3, RewardType::Gem, 20}, Case{4, RewardType::Coin, 5000}, Case{5, RewardType::Gem, 40},
                          Case{6, RewardType::Hero, 62}, Case{7, RewardType::Hero, 62}, Case{-1, RewardType::Hero, 62}}) {
        DailyReward r = DailyRewardData::GetDailyReward(c.day);
        EXPECT_EQ(r.type, c.type) << c.day;
        EXPECT_EQ(r.rewards, c.amount) << c.day;
    }
    EXPECT_EQ(DailyReward(RewardType::Gem, 10).ToString(), "Type: Gem Rewards:10");
}

}  // namespace
