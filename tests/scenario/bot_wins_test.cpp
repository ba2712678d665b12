// The autoplay bot wins a fair share of its fights: seeded Versus fights of the hero a new save
// plays against rivals drawn from the whole roster, played to a knock-out.
#include <cstdio>

#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

constexpr int kStarterHero = 0;
constexpr int kHeroes = 81;
constexpr int kMaxFightFrames = 60 * 60 * 4;

class BotWins : public BattleTest {
protected:
    // The fights the bot won of n, each with its own seed, rival and bot seed.
    int Wins(LevelOfDifficult level, int n) {
        int wins = 0;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t seed = 500 + static_cast<std::uint64_t>(i);
            const int rival = static_cast<int>((seed * 37) % kHeroes);
            NewWorld(seed);
            Fight(EntityBattleInfo(GameMode::Versus, kStarterHero, rival, level));
            EXPECT_TRUE(gp->isGameReady);
            auto trace = PlayOut(seed * 3 + 1, kMaxFightFrames);
            EXPECT_TRUE(Ended()) << "fight " << i << " against hero " << rival << " did not end";
            wins += Ended() && enemy()->hp() <= 0;
        }
        std::printf("[ bot      ] won %d of %d %s Versus fights\n", wins, n, ToString(level).c_str());
        RecordProperty(ToString(level) + "Wins", wins);
        return wins;
    }
};

TEST_F(BotWins, AtLeastAThirdOfNormalVersusFights) {
    constexpr int kFights = 48;
    EXPECT_GE(3 * Wins(LevelOfDifficult::Normal, kFights), kFights);
}

TEST_F(BotWins, AtLeastAThirdOfEasyVersusFights) {
    constexpr int kFights = 24;
    EXPECT_GE(3 * Wins(LevelOfDifficult::Easy, kFights), kFights);
}

}  // namespace
}  // namespace battle_test
