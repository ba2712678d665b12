// Fights never freeze: the bot's fights started as the program starts the battle scene alone
// (no game state, the seed for both the random source and the bot) all end in a knock-out.
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "battle/fighter/ai_states/state_machine_ai_v3.h"
#include "battle/fighter/player_states/state_machine_v3.h"
#include "battle/fighter/player_states/state_v3.h"
#include "battle/fighter/ai_states/state_ai_v3.h"

#include "battle/fighter/input_controller_v3.h"
#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

constexpr int kMaxFrames = 20000;

template <class T>
const char* Name(T* s) { return s ? typeid(*s).name() : "-"; }

class FightEnds : public BattleTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(FightEnds, WithinTheFrameBudget) {
    const std::uint64_t seed = GetParam();
    NewWorld(seed, /*withDb=*/false);
    LoadBattle();
    ASSERT_TRUE(gp && gp->isGameReady);
    BattleBot::Attach(seed);
    int frames = 1;
    const bool dump = std::getenv("FIGHT_DUMP") != nullptr;
    while (frames < kMaxFrames && !Ended()) {
        world->Step(kFrame);
        ++frames;
        if (dump && frames % (std::getenv("FIGHT_EVERY") ? std::atoi(std::getenv("FIGHT_EVERY")) : 300) == 0) {
            auto t = Trace();
            std::printf("%6d p(%.2f,%.2f) hp %.0f  e(%.2f,%.2f) hp %.0f  d %.2f pt %d et %d  pstate %s estate %s clock %d\n",
                        frames, t.px, t.py, t.php, t.ex, t.ey, t.ehp, player()->inputTargetDistance,
                        player()->inputTarget, enemy()->inputTarget, Name(player()->stateMachine->CurrentState()),
                        Name(enemy()->stateMachineAIV3->CurrentState()), gp->BattleTime());
        }
    }
    EXPECT_TRUE(Ended()) << "still fighting at frame " << frames << ": HP " << player()->hp() << " and "
                         << enemy()->hp();
    RecordProperty("frames", frames);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FightEnds, ::testing::Values(1, 30, 41, 42));

}  // namespace
}  // namespace battle_test
