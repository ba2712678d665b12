// Fights never freeze: the bot's fights started as the program starts the battle scene alone
// (no game state; one seed for the random source and the bot) end in a knock-out. These seeds
// once brought the two fighters onto one spot, where neither could hit the other again.
#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

constexpr int kMaxFrames = 20000;

class FightEnds : public BattleTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(FightEnds, WithinTheFrameBudget) {
    const std::uint64_t seed = GetParam();
    NewWorld(seed, /*withDb=*/false);
    LoadBattle();
    ASSERT_TRUE(gp && gp->isGameReady);
    BattleBot::Attach(seed);
    int frames = 1;
    while (frames < kMaxFrames && !Ended()) {
        world->Step(kFrame);
        ++frames;
    }
    ASSERT_TRUE(Ended()) << "still fighting at frame " << frames << ": HP " << player()->hp() << " and "
                         << enemy()->hp() << ", " << player()->inputTargetDistance << " apart";
    EXPECT_TRUE(SomeoneOut());
    RecordProperty("frames", frames);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FightEnds, ::testing::Values(1, 30, 41, 42));

}  // namespace
}  // namespace battle_test
