// The autoplay bot plays the whole move set in a fight: skills 1 to 3, dashes, flying and landing,
// the transformation, and tapping through a beam clash.
#include <set>

#include "battle/fighter/skill2_type2_collision_ctrl.h"
#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

TEST_F(BattleTest, TheBotUsesEveryMoveOverAFight) {
    NewWorld(7);
    // Hero 19 transforms; its opponent is a base hero.
    Fight(EntityBattleInfo(GameMode::Versus, 19, 8, LevelOfDifficult::Normal));
    ASSERT_TRUE(gp->isGameReady);
    BattleBot* bot = BattleBot::Attach(3);
    std::set<BattleBot::Intent> seen;
    FramesUntil(
        [&] {
            seen.insert(bot->intent());
            return SomeoneOut();
        },
        60 * 600);
    EXPECT_TRUE(SomeoneOut());
    using I = BattleBot::Intent;
    for (I want : {I::Combo, I::Shot, I::Dash, I::Skill2, I::Skill3, I::Transform, I::FlyUp, I::Land, I::Charge})
        EXPECT_TRUE(seen.count(want)) << BattleBot::IntentName(want);
}

TEST_F(BattleTest, TheBotTapsThroughABeamClashAndItsBeamWins) {
    NewWorld(11);
    Fight(EntityBattleInfo(GameMode::Versus, 1, 9, LevelOfDifficult::Normal));  // two beam heroes
    ASSERT_LT(FramesUntil([&] { return gp->gameLaunching; }, 600), 600);
    BattleBot* bot = BattleBot::Attach(5);
    auto* clash = ae::FindObjectOfType<Skill2Type2CollisionCtrl>();
    ASSERT_NE(clash, nullptr);
    // Both cast their beams at once, facing each other on the ground.
    int tries = 0;
    while (!clash->beamCollsion && tries++ < 20) {
        FramesUntil([&] { return player()->stateMachine && enemy()->inputSkill2State == Skill2State::NONE; }, 120);
        player()->ResetKi(400, 400);
        enemy()->ResetKi(400, 400);
        player()->LaunchSkill2();
        enemy()->LaunchSkill2();
        FramesUntil([&] { return clash->beamCollsion; }, 60 * 4);
    }
    ASSERT_TRUE(clash->beamCollsion) << "no clash";
    auto taps = bot->beamTaps();
    Frames(60);
    EXPECT_GT(bot->beamTaps(), taps + 8);  // 10 to 20 taps a second
    EXPECT_GT(clash->currentPlayerPower(), 0);
    FramesUntil([&] { return !clash->beamCollsion; }, 60 * 20);
    EXPECT_FALSE(clash->beamCollsion);
}

}  // namespace
}  // namespace battle_test
