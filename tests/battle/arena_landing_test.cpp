// The game's arenas: a fighter that has flown up comes back down to the ground and lands.
#include <gtest/gtest.h>

#include "battle/scene/battle_scene.h"
#include "fighter_arena.h"

using namespace arena;

namespace {

class ArenaLanding : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ae::Random::InitState(5);
        world.time.fixedDeltaTime = kFrame;
        auto arenas = BattleArenaTemplates();
        ASSERT_LT(GetParam(), static_cast<int>(arenas.size()));
        ae::Instantiate(arenas[static_cast<std::size_t>(GetParam())], {0, 0}, 0);
        ae::Pools::Create(CoreControllerV3::kSkillPool);
        asset = HeroAsset::FromJson(FighterJson(), "test hero");
        // Both sides, high up at their start columns.
        player = Make("P1", -BattleArena::kStartX, "Player", "Enemy", ae::Layers::kPlayer, ae::Layers::kEnemy);
        enemy = Make("P2", BattleArena::kStartX, "Enemy", "Player", ae::Layers::kEnemy, ae::Layers::kPlayer);
        player->targetInputCtrl = enemy;
        enemy->targetInputCtrl = player;
        world.Step(kFrame);
    }

    TestFighter* Make(const std::string& name, float x, const std::string& tag, const std::string& other, int layer,
                      int otherLayer) {
        auto* c = ae::GameObject::Create(name)->AddComponent<TestFighter>();
        c->takeHits = false;
        CoreControllerV3* body = WireFighter(c, asset, {x, BattleArena::kStandY + 8}, tag, other, layer, otherLayer);
        c->ready = true;
        body->ready = true;
        return c;
    }

    // Both fighters hold the stick down for n frames.
    void PushDown(int n) {
        for (int i = 0; i < n; ++i) {
            for (TestFighter* f : {player, enemy}) f->coreCtrl->LaunchMovement({0, -1});
            world.Step(kFrame);
        }
    }

    ae::World world;
    std::shared_ptr<const HeroAsset> asset;
    TestFighter* player = nullptr;
    TestFighter* enemy = nullptr;
};

TEST_P(ArenaLanding, AFighterFlownUpComesDownAndLandsOnEitherSide) {
    ae::ParticleSystem* dust[2] = {player->coreCtrl->animCtrl->dustLandingEff.get(),
                                   enemy->coreCtrl->animCtrl->dustLandingEff.get()};
    ASSERT_TRUE(dust[0] && dust[1]);
    ASSERT_FALSE(player->inputGround || enemy->inputGround);
    PushDown(480);  // 8 units at the body's 1.5 units a second take 320 frames
    int i = 0;
    for (TestFighter* f : {player, enemy}) {
        SCOPED_TRACE(f->heroTag);
        EXPECT_TRUE(f->inputGround);
        EXPECT_TRUE(f->isGrounded);
        EXPECT_GT(dust[i]->emittedTotal(), 0u);
        EXPECT_NEAR(dust[i++]->transform()->position().y, 0, 0.1f);  // at the feet, on the drawn ground
        // Stopped by the floor at standing height, level.
        EXPECT_NEAR(f->coreCtrl->transform()->position().y, BattleArena::kStandY, 0.1f);
        EXPECT_NEAR(f->coreCtrl->transform()->rotation(), 0, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryArena, ArenaLanding, ::testing::Range(0, static_cast<int>(BattleArenaTemplates().size())));

}  // namespace
