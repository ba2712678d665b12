// Story levels, story progress and battle rewards.
#include "data/heroes_data.h"
#include "data/pref_arrays.h"
#include "data/story_lvls_data.h"
#include "db_fixture.h"
#include "log_capture.h"

namespace {

class StoryTest : public DbFixture {
protected:
    // Start runs here, so the tests of this fixture can use db, P() and Store() at once.
    void SetUp() override {
        DbFixture::SetUp();
        Start();
    }
    // Sets the furthest open level in both the player record and the store. Both are needed
    // because a result that doesn't move the frontier may write nothing, and the store must then
    // still show the values set here.
    void Frontier(int state, int level) {
        P().currentStoryState = state;
        P().currentStoryLvl = level;
        Store().SetInt("currentStoryState", state);
        Store().SetInt("currentStoryLvl", level);
    }
};

TEST(StoryTableTest, ThirtySixLevelsWithBossesAndRandomLevels) {
    const auto& levels = StoryLvlsData::LevelInfos();
    ASSERT_EQ(levels.size(), 36u);
    for (int i = 0; i < 36; ++i) {
        const auto& l = levels[static_cast<std::size_t>(i)];
        // A chapter has nine levels, so a flat index is chapter * 9 + level. The remainder 5 picks
        // the sixth level of each chapter: 5, 14, 23 and 32. These are named "random" although
        // they carry a real boss id, so the name rule in the other branch doesn't hold for them.
        if (i % 9 == 5) {
            EXPECT_EQ(l.name, "random");
            EXPECT_EQ(l.rewardCoin, 200);
            EXPECT_EQ(l.bossId, 80);
        } else {
            EXPECT_EQ(l.name, HeroesData::GetHeroName(l.bossId));
        }
    }
    const EntityStoryLvl* first = StoryLvlsData::GetLevelData(0, 0);
    EXPECT_EQ((std::vector<int>{first->atk, first->hp, first->mp, first->critical, first->rewardCoin, first->bossId}),
              (std::vector<int>{19, 300, 200, 20, 72, 27}));
    const EntityStoryLvl* last = StoryLvlsData::GetLevelData(3, 8);
    EXPECT_EQ((std::vector<int>{last->atk, last->hp, last->mp, last->critical, last->rewardCoin, last->bossId}),
              (std::vector<int>{70, 950, 400, 40, 804, 0}));
    EXPECT_EQ(StoryLvlsData::GetLevelReward(0, 4), 105);
    // Chapter 1, level 2 is 1 * 9 + 2 = 11. Comparing addresses shows that the lookup returns the
    // table's own row and not a copy.
    EXPECT_EQ(StoryLvlsData::GetLevelData(1, 2), &levels[11]);
    EXPECT_EQ(StoryLvlsData::GetLevelsState(2).size(), 9u);
    EXPECT_EQ(StoryLvlsData::GetStateReward(3).coin, 800);
    // The stars array has 360 entries, ten times the 36 levels of the table, so a valid stars
    // index isn't necessarily a valid level.
    EXPECT_EQ(StoryLvlsData::DefaultLevels(), std::vector<int>(360, 0));
    // The four calls below go just outside the ranges, chapters 0 to 3 and levels 0 to 8. Each
    // gives null, 0 or an empty list and logs one error.
    LogCapture log;
    EXPECT_EQ(StoryLvlsData::GetLevelData(4, 0), nullptr);
    EXPECT_EQ(StoryLvlsData::GetLevelData(0, 9), nullptr);
    EXPECT_EQ(StoryLvlsData::GetLevelReward(-1, 3), 0);
    EXPECT_TRUE(StoryLvlsData::GetLevelsState(4).empty());
    EXPECT_EQ(log.Errors().size(), 4u);
}

TEST_F(StoryTest, ResultsRaiseStarsAndTheFrontier) {
    struct Case {
        const char* name;
        int frontierState, frontierLevel;  // before
        int state, level, stars;
        int storedBefore;
        int starsAfter;
        int nextState, nextLevel;
    };
    // The frontier moves only when the level played is the frontier itself and at least one star
    // was won. From level 3 it goes to 4, from the last level of chapter 0 to chapter 1, level 0,
    // and from 3-8 it stays, as nothing follows. Stored stars keep the higher value: 1 then 3
    // gives 3, while 3 then 1 also gives 3.
    for (const Case& c : {
             Case{"frontier mid chapter", 0, 3, 0, 3, 1, 0, 1, 0, 4},
             Case{"frontier last of chapter", 0, 8, 0, 8, 2, 0, 2, 1, 0},
             Case{"frontier last level", 3, 8, 3, 8, 3, 0, 3, 3, 8},
             Case{"replay behind the frontier", 1, 4, 0, 2, 3, 1, 3, 1, 4},
             Case{"fewer stars than stored", 1, 4, 0, 2, 1, 3, 3, 1, 4},
             Case{"no stars at the frontier", 2, 2, 2, 2, 0, 0, 0, 2, 2},
         }) {
        SCOPED_TRACE(c.name);
        Frontier(c.frontierState, c.frontierLevel);
        int i = c.state * 9 + c.level;
        // The stars live in three places: the player record, db's copy and the stored array. The
        // cases share one database and two of them use index 2, so all three places are reset
        // before each case.
        P().storyLevels[static_cast<std::size_t>(i)] = c.storedBefore;
        db->storyLevels[static_cast<std::size_t>(i)] = c.storedBefore;
        PrefArrays::SetIntArray("storyLevels", P().storyLevels);
        auto storedText = Store().GetString("storyLevels");
        db->SetStoryResult(c.state, c.level, c.stars);
        EXPECT_EQ(P().storyLevels[static_cast<std::size_t>(i)], c.starsAfter);
        EXPECT_EQ(db->storyLevels[static_cast<std::size_t>(i)], c.starsAfter);
        EXPECT_EQ(PrefArrays::GetIntArray("storyLevels")[static_cast<std::size_t>(i)], c.starsAfter);
        // When the stars don't change, in the last two cases, the stored text must stay exactly as
        // it was.
        if (c.starsAfter == c.storedBefore) {
            EXPECT_EQ(Store().GetString("storyLevels"), storedText);
        }
        EXPECT_EQ(db->GetCurrentStoryState(), c.nextState);
        EXPECT_EQ(db->GetCurrentStoryLvl(), c.nextLevel);
        EXPECT_EQ(Store().GetInt("currentStoryState"), c.nextState);
        EXPECT_EQ(Store().GetInt("currentStoryLvl"), c.nextLevel);
    }
}

TEST_F(StoryTest, ChapterViewsReadTheStarsCopy) {
    db->SetStoryResult(0, 0, 3);
    db->SetStoryResult(0, 1, 2);
    db->SetStoryResult(1, 0, 1);  // beyond the frontier: stars only
    EXPECT_EQ(db->GetStoryLvlsState(0), (std::vector<int>{3, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(db->GetStoryLvlsState(1), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // This lookup takes the flat index: 9 is chapter 1, level 0, which got one star above.
    EXPECT_EQ(db->GetUnlockLvlStars(9), 1);
    LogCapture log;
    EXPECT_TRUE(db->GetStoryLvlsState(4).empty());
    EXPECT_EQ(db->GetUnlockLvlStars(360), 0);
    // Level 9 of chapter 0 would give the flat index 9, a real entry that belongs to chapter 1. It
    // must be refused by the level range and not by the array size. With chapter 4, used twice,
    // and index 360, one past the end, that makes four errors.
    db->SetStoryResult(0, 9, 3);
    db->SetStoryResult(4, 0, 3);
    EXPECT_EQ(log.Errors().size(), 4u);
}

TEST_F(StoryTest, NextStoryBattle) {
    db->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Story, 5, 1, 3, LevelOfDifficult::Normal);
    // A second owner of the same record, so the test can still inspect it after the call that
    // returns null.
    auto same = db->battleInfo;
    auto next = db->GetNextStoryBattleInfo();
    // The next battle is the same record changed in place, so anyone holding the old pointer sees
    // the new level too.
    EXPECT_EQ(next, same);
    EXPECT_EQ(next->storyLevel, 4);
    EXPECT_EQ(next->result, BattleResult::Launch);
    // Level 8 ends chapter 1. The call then returns null, yet it has already moved the record to
    // chapter 2, level 0. The result stays Win, whereas the ordinary step sets Launch.
    db->battleInfo->storyLevel = 8;
    db->battleInfo->result = BattleResult::Win;
    EXPECT_EQ(db->GetNextStoryBattleInfo(), nullptr);
    EXPECT_EQ(same->storyState, 2);
    EXPECT_EQ(same->storyLevel, 0);
    EXPECT_EQ(same->result, BattleResult::Win);
}

TEST_F(StoryTest, StoryRewardByStoredAndNewStars) {
    struct Case { int state, level, before, stars, coins; };
    // A star is worth a third of the level's reward, and the pay covers the stars gained over the
    // stored ones. Level 0-4 pays 105, so going from 1 to 3 stars gives 2 * 35 = 70. A replay
    // without a gain still pays one third, 35. The third is rounded down before multiplying: for
    // 200 it is 66, so two stars pay 132. Three new stars pay the full 200 and not 198.
    for (const Case& c : {Case{0, 4, 0, 3, 105}, Case{0, 4, 0, 2, 70}, Case{0, 4, 0, 1, 35}, Case{0, 4, 1, 3, 70},
                          Case{0, 4, 1, 2, 35}, Case{0, 4, 1, 1, 35}, Case{0, 4, 2, 3, 35}, Case{0, 4, 3, 3, 35},
                          Case{2, 5, 0, 1, 66}, Case{2, 5, 0, 2, 132}, Case{2, 5, 0, 3, 200}}) {
        db->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Story, 0, c.state, c.level, LevelOfDifficult::Easy);
        // The earlier stars are put into the player record alone, as the reward is worked out from
        // there and not from db's copy.
        P().storyLevels[static_cast<std::size_t>(c.state * 9 + c.level)] = c.before;
        EntityReward r = db->GetBattleReward(c.stars);
        EXPECT_EQ(r.coin, c.coins) << c.state << "-" << c.level << " " << c.before << "/" << c.stars;
        EXPECT_EQ(r.gem, 0);
        EXPECT_EQ(r.heroId, -1);
    }
}

TEST_F(StoryTest, OtherModesRewards) {
    struct Case { GameMode mode; LevelOfDifficult versus; int coins; };
    for (const Case& c : {Case{GameMode::Versus, LevelOfDifficult::Easy, 200}, Case{GameMode::Versus, LevelOfDifficult::Hard, 600},
                          Case{GameMode::Versus, LevelOfDifficult::Extreme, 800}, Case{GameMode::Tournament, LevelOfDifficult::Hard, 0},
                          Case{GameMode::Training, LevelOfDifficult::Hard, 0}}) {
        // The battle record says Easy in each case, so the different versus amounts can come only
        // from aiVersusLvl. The stars don't matter here, and single tournament and training
        // battles pay nothing.
        db->battleInfo = std::make_shared<EntityBattleInfo>(c.mode, 0, 1, LevelOfDifficult::Easy);
        db->aiVersusLvl = c.versus;
        for (int stars = 1; stars <= 3; ++stars) EXPECT_EQ(db->GetBattleReward(stars).coin, c.coins);
    }
    // Versus pay rises by 200 a step, from 200 for Easy to 800 for Extreme. The hero id is 0 here,
    // while a story reward carries -1.
    EntityReward v = db->GetVersusReward(LevelOfDifficult::Normal);
    EXPECT_EQ((std::vector<int>{v.coin, v.gem, v.heroId}), (std::vector<int>{400, 0, 0}));
    db->aiVersusLvl = LevelOfDifficult::Extreme;
    EXPECT_EQ(db->GetCurrentVersusReward().coin, 800);
    EntityReward t = db->GetTournamentReward(LevelOfDifficult::Extreme);
    EXPECT_EQ((std::vector<int>{t.coin, t.gem, t.heroId}), (std::vector<int>{2400, 20, 0}));
    EXPECT_EQ(db->GetTournamentReward(LevelOfDifficult::Easy).gem, 4);
    // A story record past the last chapter pays nothing and logs.
    db->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Story, 0, 4, 0, LevelOfDifficult::Easy);
    LogCapture log;
    EXPECT_EQ(db->GetBattleReward(3).coin, 0);
    // A difficulty outside the enum pays the same 800 as Extreme but logs an error, the second one
    // after the bad chapter.
    EXPECT_EQ(db->GetVersusReward(static_cast<LevelOfDifficult>(9)).coin, 800);
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
