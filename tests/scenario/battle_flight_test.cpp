// Flying in a whole fight: the bot takes the player's fighter up and brings it back down, and the
// fighter lands on the arena's ground as a player's would.
#include "battle/fighter/anim_controller_v3.h"
#include "engine/fx/particles.h"
#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

TEST_F(BattleTest, TheBotFliesUpAndLandsWithItsDust) {
    NewWorld(42);
    Fight(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Normal));
    ASSERT_TRUE(gp->isGameReady);
    BattleBot* bot = BattleBot::Attach(1);
    ASSERT_LT(FramesUntil([&] { return gp->gameLaunching; }, 600), 600);
    auto body = [&] { return player()->coreCtrl.get(); };
    auto height = [&] { return body()->transform()->position().y; };

    ASSERT_LT(FramesUntil([&] { return height() > BattleArena::kStandY + 1.f && !player()->inputGround; }, 60 * 30),
              60 * 30)
        << "the bot never flew";
    // From here the computer holds still, so no swing of its can spoil the landing.
    enemy()->SetEnabled(false);
    ASSERT_LT(FramesUntil([&] { return bot->intent() == BattleBot::Intent::Land; }, 60 * 30), 60 * 30);
    ae::ParticleSystem* dust = body()->animCtrl->dustLandingEff.get();
    ASSERT_NE(dust, nullptr);
    auto before = dust->emittedTotal();
    ASSERT_LT(FramesUntil([&] { return player()->inputGround; }, 60 * 10), 60 * 10) << "hovering at " << height();
    bot->SetEnabled(false);  // hands off, so its next move does not lift the fighter again
    Frames(20);              // the landing tilt and its dust
    EXPECT_TRUE(player()->isGrounded);
    EXPECT_GT(dust->emittedTotal(), before);
    EXPECT_NEAR(height(), BattleArena::kStandY, 0.1f);  // on its feet, on the drawn ground
    EXPECT_NEAR(body()->transform()->rotation(), 0, 1e-3f);
}

}  // namespace
}  // namespace battle_test
