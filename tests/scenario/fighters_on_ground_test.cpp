// Fighters stay on the drawn ground (its top at y = 0): a knocked-out body lies on it, a push
// straight down turns back up at standing height, a fighter flown up lands on it, and in whole
// fights no fighter's feet go below it, nor is any drawn below it.
#include <algorithm>
#include <cstdio>

#include "battle/fighter/anim_controller_v3.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/fx/particles.h"
#include "engine/input/virtual_input.h"
#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

constexpr float kGroundLine = 0.f;  // the drawn ground's top
constexpr float kOnGround = 0.06f;  // resting feet this near the ground line stand on it
// The lowest the feet may go: the floor's reach, a hair (half a pixel) under the ground line.
constexpr float kLowest = kGroundLine - BattleArena::kFloorBelowStand - 2 * CoreControllerV3::kFloorSlack;

class OnGround : public BattleTest {
protected:
    // A fight of two base heroes whose computer holds still, from the start of play.
    void StillFight(std::uint64_t seed) {
        NewWorld(seed);
        Fight(EntityBattleInfo(GameMode::Versus, 0, 8, LevelOfDifficult::Normal));
        ASSERT_TRUE(gp->isGameReady);
        ASSERT_LT(FramesUntil([&] { return gp->gameLaunching; }, 600), 600);
        enemy()->SetEnabled(false);
    }
    static CoreControllerV3* Body(const InputControllerV3* c) { return c->coreCtrl.get(); }
    // Where the drawn fighter's feet are: the rig stands on its origin.
    static float Feet(const InputControllerV3* c) {
        return Body(c)->animCtrl->skeletonAnimation->transform()->position().y;
    }
    // Steps n frames; the lowest the player's feet came meanwhile.
    float LowestFeet(int n) {
        float low = Feet(player());
        for (int i = 0; i < n; ++i) {
            world->Step(kFrame);
            low = std::min(low, Feet(player()));
        }
        return low;
    }
};

TEST_F(OnGround, AKnockedOutBodyLiesOnTheDrawnGroundWithItsDust) {
    for (float above : {0.f, 0.5f, 6.f, 15.f}) {
        SCOPED_TRACE(above);
        StillFight(3);
        Body(player())->transform()->SetPosition({-7, BattleArena::kStandY + above});
        Frames(1);
        player()->inputHit = NewHit(1e6f, {0, 0}, 0, 0, 0, 0, AttackType::Normal);
        float low = LowestFeet(60 * 3);
        ASSERT_LE(player()->hp(), 0);
        EXPECT_EQ(Body(player())->animCtrl->skeletonAnimation->state()->GetCurrent(0)->name(), "dead");
        EXPECT_GE(low, kLowest);                  // never into the ground
        EXPECT_NEAR(Feet(player()), kGroundLine, kOnGround);  // lying on it
        EXPECT_NEAR(gp->endLandingEff->transform()->position().y, kGroundLine, kOnGround);
    }
}

TEST_F(OnGround, APushStraightDownTurnsBackUpAtStandingHeight) {
    struct Case {
        float above;      // the fighter's height over standing when hit
        float magnitude;  // 6: a skill's knock-back; 22: the finisher's; 24: the strongest skills'
        float delay;
    } cases[] = {{0, 6, 0.2f}, {0, 22, 0.1f}, {0, 24, 0}, {0.4f, 22, 0.1f}, {0.6f, 24, 0}, {3, 24, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.above << " above, magnitude " << c.magnitude);
        StillFight(5);
        Body(player())->transform()->SetPosition({-7, BattleArena::kStandY + c.above});
        Frames(1);
        const float before = Body(player())->transform()->position().y;
        player()->inputHit = NewHit(1, {0, -1}, HitInfo::kHeavy, c.magnitude, 0.8f, c.delay, AttackType::Attack);
        float low = LowestFeet(60);
        EXPECT_GE(low, kLowest);
        // Turned at the floor: the rest of the push carries it up.
        if (c.above == 0) { EXPECT_GT(Body(player())->transform()->position().y, before + 1.f); }
    }
}

TEST_F(OnGround, AFighterFlownUpLandsOnTheDrawnGround) {
    StillFight(7);
    auto* stick = &ae::VirtualInput::Current().scripted();
    float lowest = Feet(player());
    auto hold = [&](ae::Vec2 v, int n) {
        stick->SetScript([v](std::uint64_t, ae::ScriptedInput& in) { in.SetJoystick(ae::VirtualInput::kJoystickMove, v); });
        for (int i = 0; i < n; ++i) {
            world->Step(kFrame);
            lowest = std::min(lowest, Feet(player()));
        }
    };
    hold({0.3f, 1}, 60 * 3);
    EXPECT_GT(Feet(player()), kGroundLine + 3);
    hold({0.2f, -1}, 60 * 6);  // down and on along the ground
    stick->SetScript(nullptr);
    Frames(20);
    EXPECT_TRUE(player()->inputGround);
    EXPECT_GE(lowest, kLowest);
    EXPECT_NEAR(Feet(player()), kGroundLine, kOnGround);
    EXPECT_NEAR(Body(player())->animCtrl->dustLandingEff->transform()->position().y, kGroundLine, kOnGround);
}

TEST_F(OnGround, NoFighterGoesUnderTheGroundInSeededFights) {
    for (std::uint64_t seed : {100, 101, 102, 103, 104, 105}) {
        NewWorld(seed);
        Fight(EntityBattleInfo(GameMode::Versus, static_cast<int>(seed * 13 % 81), static_cast<int>(seed * 29 % 81),
                               LevelOfDifficult::Normal));
        BattleBot::Attach(seed);
        FramesUntil([&] { return gp->gameLaunching; }, 600);
        float low[2] = {Feet(player()), Feet(enemy())};
        for (int f = 0; f < 60 * 60 * 3 && !Ended(); ++f) {
            world->Step(kFrame);
            low[0] = std::min(low[0], Feet(player()));
            if (enemy()->coreCtrl) low[1] = std::min(low[1], Feet(enemy()));
        }
        EXPECT_TRUE(Ended());
        EXPECT_GE(low[0], kLowest) << "seed " << seed;
        EXPECT_GE(low[1], kLowest) << "seed " << seed;
    }
}


// The drawn rig (its opaque shapes, not the effects around it) never reaches below the drawn
// ground: the crossfades into and out of the forward flight, a jab from standing (seed 106) and
// a Ki charge the body tilts (seed 111) swing a foot under it, and are drawn lifted.
TEST_F(OnGround, NoFighterIsDrawnUnderTheGroundInSeededFights) {
    auto lowestDrawn = [](const InputControllerV3* c) {
        const ae::DrawList& dl = Body(c)->animCtrl->skeletonAnimation->WorldShapes();
        float low = 1e9f;
        for (const auto& it : dl.items) {
            if (it.text >= 0 || it.color.a < 0.99f) continue;
            for (std::uint32_t k = 0; k < it.count; ++k) low = std::min(low, dl.points[it.first + k].y);
        }
        return low;
    };
    for (std::uint64_t seed : {100, 104, 106, 111}) {
        NewWorld(seed);
        Fight(EntityBattleInfo(GameMode::Versus, static_cast<int>(seed * 13 % 81), static_cast<int>(seed * 29 % 81),
                               LevelOfDifficult::Normal));
        BattleBot::Attach(seed);
        FramesUntil([&] { return gp->gameLaunching; }, 600);
        float drawn = 1e9f, lift = 0;
        int lifted = 0, frames = 0;
        for (; frames < 60 * 60 * 3 && !Ended(); ++frames) {
            world->Step(kFrame);
            for (const InputControllerV3* c : {static_cast<const InputControllerV3*>(player()),
                                               static_cast<const InputControllerV3*>(enemy())}) {
                if (!c || !c->coreCtrl) continue;
                drawn = std::min(drawn, lowestDrawn(c));
                const float l = Body(c)->animCtrl->skeletonAnimation->drawLift();
                lifted += l > 0;
                lift = std::max(lift, l);
            }
        }
        std::printf("seed %d: %d frames, %d fighter frames drawn lifted, by up to %.3f\n", static_cast<int>(seed),
                    frames, lifted, lift);
        EXPECT_TRUE(Ended()) << "seed " << seed;
        EXPECT_GE(drawn, AnimControllerV3::kDrawFloor - 1e-4f) << "seed " << seed;
        EXPECT_GT(lift, 0.1f) << "seed " << seed << ": no frame reached under the ground to test the lift";
    }
}

}  // namespace
}  // namespace battle_test
