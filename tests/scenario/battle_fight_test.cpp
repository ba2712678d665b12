// Whole fights: the bot plays the player's side against the computer, from the menu's record to a
// knock-out, at a fixed frame time with seeded random sources.
#include "scenario/battle_fixture.h"


namespace battle_test {
namespace {

constexpr int kMaxFightFrames = 60 * 60 * 12;  // twelve minutes of play

struct FightCase {
    LevelOfDifficult level;
    int playerHero, enemyHero;
    std::uint64_t seed;
};

class BattleFight : public BattleTest, public ::testing::WithParamInterface<FightCase> {};

std::string LevelName(const ::testing::TestParamInfo<FightCase>& info) {
    static const char* names[] = {"Easy", "Normal", "Hard", "Extreme"};
    return names[static_cast<int>(info.param.level)];
}

TEST_P(BattleFight, EndsInAKnockOut) {
    const FightCase& c = GetParam();
    NewWorld(c.seed);
    Fight(EntityBattleInfo(GameMode::Versus, c.playerHero, c.enemyHero, c.level));
    ASSERT_TRUE(gp->isGameReady);
    auto trace = PlayOut(c.seed * 7 + 1, kMaxFightFrames);
    ASSERT_TRUE(Ended()) << "nobody was knocked out in " << trace.size() << " frames; HP " << player()->hp() << " and "
                         << enemy()->hp();
    EXPECT_TRUE(SomeoneOut());
    bool playerWon = enemy()->hp() <= 0;
    EXPECT_EQ(gp->battleInfo->result, playerWon ? BattleResult::Win : BattleResult::Lost);
    EXPECT_EQ(db->battleInfo->result, gp->battleInfo->result);  // the game state's own record
    EXPECT_FALSE(gp->gameLaunching);
    RecordProperty("frames", static_cast<int>(trace.size()));
    RecordProperty("winner", playerWon ? "player" : "computer");
}

INSTANTIATE_TEST_SUITE_P(EachDifficulty, BattleFight,
                         ::testing::Values(FightCase{LevelOfDifficult::Easy, 0, 8, 11},
                                           FightCase{LevelOfDifficult::Normal, 7, 2, 12},
                                           FightCase{LevelOfDifficult::Hard, 20, 31, 13},
                                           FightCase{LevelOfDifficult::Extreme, 5, 34, 14}),
                         LevelName);

// The same seeds give the same fight, frame for frame; another bot seed gives another fight.
TEST_F(BattleTest, SameSeedSameFightFrameForFrame) {
    auto run = [&](std::uint64_t botSeed) {
        NewWorld(99);
        Fight(EntityBattleInfo(GameMode::Versus, 3, 12, LevelOfDifficult::Hard));
        return PlayOut(botSeed, kMaxFightFrames);
    };
    auto first = run(5);
    ASSERT_TRUE(Ended());
    auto second = run(5);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "the fights part at frame " << i;
    auto other = run(6);
    EXPECT_NE(first, other);
}

}  // namespace
}  // namespace battle_test
