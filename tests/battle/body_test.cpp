// The body: sensing, facing, movement, the combo, flash, defense, hits and the knock-out.
#include <cmath>

#include "fighter_arena.h"

using namespace arena;

namespace {

class Bodies : public Arena {
protected:
    // Holds both fighters in the air, apart, and lets sensing settle.
    void Apart(ae::Vec2 a, ae::Vec2 b) {
        Place(p1, a);
        Place(p2, b);
        Frames(1);
    }
};

// ---- sensing and facing

TEST_F(Bodies, SensingRaysReachTheirLengths) {
    // The opponent's collider is 1.4 wide: its near face is 0.7 from its centre.
    Apart({0, 10}, {0.7f + 2.9f, 10});
    EXPECT_TRUE(p1->inputTarget);
    Apart({0, 10}, {0.7f + 3.1f, 10});
    EXPECT_FALSE(p1->inputTarget);
    // 3.9 above the floor's border collider: the down border ray (4) hits; 2.4: the ground ray (2.5) too.
    Apart({0, 3.9f}, {10, 10});
    EXPECT_TRUE(p1->inputBorderBot);
    EXPECT_FALSE(p1->inputGround);
    Apart({0, 2.4f}, {10, 10});
    EXPECT_TRUE(p1->inputGround);
    // Side and top borders at 6 units.
    Apart({-14.5f, 10}, {10, 10});
    EXPECT_TRUE(p1->inputBorderLeft);
    EXPECT_FALSE(p1->inputBorderRight);
    Apart({0, 14.5f}, {10, 10});
    EXPECT_TRUE(p1->inputBorderTop);
    // Both at one point: the direction last seen holds, so each still senses the other and
    // keeps its facing (a zero direction would freeze the two together for good).
    for (float side : {1.f, -1.f}) {
        SCOPED_TRACE(side);
        Apart({0, 10}, {5 * side, 10});
        Apart({0, 10}, {0, 10});
        EXPECT_EQ(p1->inputNormalizedVector, ae::Vec2(side, 0));
        EXPECT_TRUE(p1->inputTarget);
        EXPECT_EQ(p1->inputFlip, side > 0);
    }
}

TEST_F(Bodies, LeanFollowsTheDirectionAndMirrorsWhenFacingLeft) {
    struct {
        ae::Vec2 d;
        float lean;
    } cases[] = {{{1, 0}, 0}, {{1, 1}, 45}, {{1, -1}, -45}, {{-1, 1}, -45}, {{-1, -1}, 45}, {{-1, 0}, 0}, {{0, 0}, 0}};
    for (auto& c : cases) EXPECT_NEAR(CoreControllerV3::LeanAngle(c.d), c.lean, 1e-4f);
    Apart({0, 10}, {5, 15});
    Frames(1);
    EXPECT_TRUE(p1->inputFlip);
    EXPECT_FALSE(Body(p1)->animCtrl->skeletonAnimation->flipX);
    EXPECT_NEAR(Body(p1)->transform()->rotation(), 45, 1e-3f);
    EXPECT_FALSE(p2->inputFlip);
    EXPECT_TRUE(Body(p2)->animCtrl->skeletonAnimation->flipX);
    EXPECT_NEAR(Body(p2)->transform()->rotation(), 45, 1e-3f);  // atan(-5 / -5)
}

TEST_F(Bodies, TouchingTheGroundTweensLevelFreezesFacingAndRaisesDustOnce) {
    Apart({0, 6}, {6, 12});  // in the air, leaning up at the opponent
    Frames(2);
    ASSERT_NEAR(Body(p1)->transform()->rotation(), 45, 1e-3f);
    auto* dust = Body(p1)->animCtrl->dustLandingEff.get();
    ASSERT_NE(dust, nullptr);
    auto before = dust->emittedTotal();
    Place(p1, {0, 2});  // now within 2.5 of the ground: sensed this frame, turned on the next
    Frames(1);
    EXPECT_TRUE(p1->inputGround);
    EXPECT_FALSE(p1->doRotateSmooth);
    Frames(1);
    EXPECT_TRUE(p1->doRotateSmooth);
    Frames(3);
    float mid = Body(p1)->transform()->rotation();
    EXPECT_GT(mid, 0.5f);  // still tweening toward level
    EXPECT_LT(mid, 45);
    FramesUntil([&] { return !p1->doRotateSmooth; }, 20);
    Frames(14);
    EXPECT_NEAR(Body(p1)->transform()->rotation(), 0, 1e-3f);
    EXPECT_GT(dust->emittedTotal(), before);
    auto after = dust->emittedTotal();
    Frames(20);
    EXPECT_EQ(dust->emittedTotal(), after);  // once
}

// ---- movement

TEST_F(Bodies, StickDirectionClassesAgainstFacing) {
    struct {
        ae::Vec2 stick;
        bool facingRight;
        int forward;
    } cases[] = {{{1, 0}, true, 1},   {{1, 0}, false, -1}, {{-1, 0}, true, -1}, {{-1, 0}, false, 1},
                 {{0, 1}, true, 1},   {{0, 1}, false, 1},  {{0, -1}, true, -1}, {{0, -1}, false, -1},
                 {{0, 0}, true, 1},   {{0, 0}, false, 1}};
    for (auto& c : cases) {
        p1->inputFlip = c.facingRight;
        EXPECT_EQ(Body(p1)->CheckMoveForward(c.stick), c.forward)
            << c.stick.x << "," << c.stick.y << " right=" << c.facingRight;
    }
}

TEST_F(Bodies, MovementFollowsTheStickWithinTheBorders) {
    Apart({0, 10}, {8, 10});
    auto* b = Body(p1);
    ae::Vec2 start = Pos(p1);
    p1->inputBtnMove = {1, 0};
    for (int i = 0; i < 30; ++i) {
        p1->LaunchMovement();
        Frames(1);
    }
    EXPECT_NEAR(Pos(p1).x - start.x, 1.5f * 30 * kFrame, 1e-3f);  // speed x time
    EXPECT_EQ(Anim(p1), "moveForward");
    EXPECT_EQ(b->moveForward(), 1);
    p1->inputBtnMove = {-1, 0};
    p1->LaunchMovement();
    EXPECT_EQ(Anim(p1), "moveBack");
    // At the left wall the fighter stays put while the animation follows the stick.
    Apart({-14.5f, 10}, {8, 10});
    ae::Vec2 atWall = Pos(p1);
    p1->LaunchMovement();
    EXPECT_EQ(Pos(p1), atWall);
    // With allowMove false nothing moves at all.
    p1->allowMove = false;
    p1->inputBtnMove = {1, 1};
    p1->LaunchMovement();
    EXPECT_EQ(Pos(p1), atWall);
    EXPECT_EQ(Anim(p1), "moveForward");
    p1->allowMove = true;
    // A frame longer than a second moves at most one second's worth.
    Apart({0, 10}, {8, 10});
    world.time.deltaTime = 3.f;
    ae::Vec2 p = Pos(p1);
    b->LaunchMovement({1, 0});
    EXPECT_NEAR(Pos(p1).x - p.x, 1.5f, 1e-4f);
    p1->EndMovement();
    EXPECT_EQ(p1->inputBtnMove, ae::Vec2(0, 0));
    EXPECT_EQ(b->moveForward(), 0);
}

TEST_F(Bodies, GroundDustShowsWhileMovingOnTheGround) {
    Apart({0, 2}, {8, 10});
    auto* dust = Body(p1)->animCtrl->dustMoveEff.get();
    ASSERT_NE(dust, nullptr);
    EXPECT_FALSE(dust->gameObject()->activeSelf());
    Body(p1)->LaunchMovement({1, 0});
    EXPECT_TRUE(dust->gameObject()->activeSelf());
    Place(p1, {0, 8});
    Frames(1);
    Body(p1)->LaunchMovement({1, 0});
    EXPECT_FALSE(dust->gameObject()->activeSelf());
}

// ---- combo

TEST_F(Bodies, SwingInReachDoesNotDashAndLandsAtOnce) {
    Apart({0, 10}, {2, 10});
    ASSERT_TRUE(p1->inputTarget);
    ae::Vec2 start = Pos(p1);
    Body(p1)->LaunchAttack(0);
    Frames(5);
    EXPECT_EQ(Pos(p1), start);
    EXPECT_EQ(Anim(p1), "attack1");
}

TEST_F(Bodies, SwingFromAfarDashesUntilTheRayTouchesThenStepsAndFlashes) {
    Apart({0, 10}, {4.7f + 0.7f, 10});  // 4.7 to the opponent's face: out of reach
    ASSERT_FALSE(p1->inputTarget);
    ae::Vec2 start = Pos(p1);
    Body(p1)->LaunchAttack(0);
    int frames = FramesUntil([&] { return p1->inputTarget; }, 20);
    EXPECT_GT(frames, 0);
    float dashed = Pos(p1).x - start.x;
    EXPECT_GT(dashed, 1.6f);
    EXPECT_LT(dashed, 2.5f);
    // The attack state lands the swing on the first frame in reach.
    int shakesBefore = shake->isShaking();
    EXPECT_FALSE(shakesBefore);
    p1->HitTargetByAttack(AttackType::Attack, 0);
    ae::Vec2 atHit = Pos(p1);
    EXPECT_TRUE(p2->inputHit->pending());
    Frames(9);  // the follow-through: 0.5 units over 0.15 s
    EXPECT_NEAR(Pos(p1).x - atHit.x, 0.5f, 0.02f);
    EXPECT_EQ(pool->spawnedCount(), 1);  // the hit flash, spawned 0.05 s after the hit
    EXPECT_TRUE(shake->isShaking());
    Frames(20);  // returned 0.3 s after it was spawned
    EXPECT_EQ(pool->spawnedCount(), 0);
}

TEST_F(Bodies, ComboSwingsDashTheirLengthsOverTheirTimes) {
    struct {
        int id;
        float length;
        const char* anim;
    } steps[] = {{0, 2.5f, "attack1"}, {1, 2.5f, "attack2"}, {2, 2.5f, "attack3"}, {3, 2.5f, "attack4"},
                 {4, 5.f, "attack5"}};
    for (auto& s : steps) {
        SCOPED_TRACE(s.id);
        Apart({-15, 10}, {15, 10});
        ae::Vec2 start = Pos(p1);
        Body(p1)->LaunchAttack(s.id);
        EXPECT_EQ(Anim(p1), s.anim);
        Frames(7);  // 0.117 s: under way
        float mid = Pos(p1).x - start.x;
        EXPECT_GT(mid, 0.3f * s.length);
        EXPECT_LT(mid, s.length);
        Frames(7);  // past 0.225 s
        EXPECT_NEAR(Pos(p1).x - start.x, s.length, 1e-3f);
    }
    // A new swing kills the dash of the one before where it stands.
    Apart({-15, 10}, {15, 10});
    Body(p1)->LaunchAttack(0);
    Frames(3);
    ae::Vec2 cut = Pos(p1);
    Body(p1)->LaunchAttack(1);
    Frames(20);
    EXPECT_NEAR(Pos(p1).x - cut.x, 2.5f, 1e-3f);
}

TEST_F(Bodies, ComboStepsSendTheirHits) {
    struct Step {
        int id;
        float factor, magnitude, duration, delay;
    } steps[] = {{0, 0.08f, 1.5f, 0.39f, 0}, {1, 0.08f, 1.5f, 0.39f, 0}, {2, 0.08f, 1.5f, 0.39f, 0},
                 {3, 0.1f, 1.5f, 0.39f, 0},  {4, 0.2f, 22, 0.8f, 0.1f}};
    p2->takeHits = false;
    p1->power = 999;  // the controller's power plays no part in the combo
    Apart({0, 10}, {2, 10});
    float total = 0;
    for (auto& s : steps) {
        SCOPED_TRACE(s.id);
        p1->HitTargetByAttack(AttackType::Attack, s.id);
        const HitInfo& h = *p2->inputHit;
        EXPECT_FLOAT_EQ(h.damage, s.factor * 100);
        EXPECT_EQ(h.hitType, s.id);
        EXPECT_FLOAT_EQ(h.magnitude, s.magnitude);
        EXPECT_FLOAT_EQ(h.duration, s.duration);
        EXPECT_FLOAT_EQ(h.delay, s.delay);
        EXPECT_EQ(h.attackType, AttackType::Attack);
        EXPECT_NEAR(h.director.x, 1, 1e-5f);
        total += h.damage;
    }
    EXPECT_NEAR(total, 0.54f * 100, 1e-3f);
    // Both at one point: the hit pushes the way the opponent was last seen, driving them apart.
    Apart({3, 10}, {3, 10});
    p1->HitTargetByAttack(AttackType::Attack, 0);
    EXPECT_EQ(p2->inputHit->director, ae::Vec2(1, 0));
}

TEST_F(Bodies, ComboKnockBackCoversMagnitudeTimesDuration) {
    struct {
        int id;
        float push;
    } cases[] = {{0, 1.5f * 0.39f}, {4, 22 * 0.8f}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        Apart({-8, 10}, {-6, 10});
        p1->HitTargetByAttack(AttackType::Attack, c.id);
        ae::Vec2 start = Pos(p2);
        FramesUntil([&] { return !p2->inputHit->pending() && p2->currentHitInfo && !p2->currentHitInfo->pending(); });
        EXPECT_NEAR(Pos(p2).x - start.x, c.push, c.push * 0.06f);  // frame by frame: a little more
        Frames(10);
    }
}

// ---- flash

TEST_F(Bodies, FlashDashesTwelveAndAHalfUnitsThenEndsTheFlash) {
    Apart({-10, 10}, {10, 10});
    ae::Vec2 start = Pos(p1);
    p1->LaunchFlash();
    EXPECT_EQ(p1->inputRotation, RotationType::LOCK);
    auto* eff = Body(p1)->animCtrl->effFlash.get();
    ASSERT_NE(eff, nullptr);
    EXPECT_TRUE(eff->activeSelf());
    int frames = FramesUntil([&] { return p1->endFlashes > 0; }, 60);
    EXPECT_NEAR(frames * kFrame, 0.25f, 2 * kFrame);
    EXPECT_NEAR(Pos(p1).x - start.x, 12.5f, 0.05f);
    p1->EndFlashEff();
    EXPECT_FALSE(eff->activeSelf());
    // Ki: 40 paid in the normal mode.
    EXPECT_FLOAT_EQ(p1->currentKi(), 60);
}

TEST_F(Bodies, EndingAFlashEarlyLeavesTheFighterWhereItIs) {
    Apart({-10, 10}, {10, 10});
    p1->LaunchFlash();
    Frames(5);
    p1->EndFlashEff();
    ae::Vec2 stopped = Pos(p1);
    Frames(20);
    EXPECT_EQ(Pos(p1), stopped);
    EXPECT_EQ(p1->endFlashes, 0);  // the dash routine was stopped
}

// ---- defense and hits

TEST_F(Bodies, DefenseBlocksAnAttackForATenthWithSoundAndShake) {
    Apart({0, 10}, {2, 10});
    p2->blocking = true;
    p2->LaunchDefense();
    p2->inputDefense = true;
    EXPECT_TRUE(Body(p2)->isDefense);
    EXPECT_EQ(Anim(p2), "defense");
    ae::Vec2 attackerAt = Pos(p1), defenderAt = Pos(p2);
    p1->HitTargetByAttack(AttackType::Attack, 4);
    Frames(1);
    EXPECT_EQ(p2->blockedHits, 1);
    EXPECT_FLOAT_EQ(p2->hp(), 1000 - 0.1f * 20);
    EXPECT_FALSE(p2->inputHit->pending());
    EXPECT_TRUE(shake->isShaking());
    Frames(60);
    EXPECT_EQ(Pos(p2), defenderAt);   // no knock-back
    EXPECT_EQ(Pos(p1), attackerAt);   // no follow-through step against a block
    EXPECT_EQ(p2->currentHitInfo, nullptr);
    // A blocked skill hit (Normal) costs a tenth silently, without a shake.
    shake->StopShaking();
    p2->inputHit = NewHit(50, {1, 0}, 1, 4, 1, 0, AttackType::Normal);
    Frames(1);
    EXPECT_FLOAT_EQ(p2->hp(), 998 - 5);
    EXPECT_FALSE(shake->isShaking());
    p2->EndDefense();
    EXPECT_FALSE(Body(p2)->isDefense);
}

TEST_F(Bodies, PendingHitIsTakenOnTheNextUpdateAndTheSlotIsRenewed) {
    Apart({0, 10}, {4, 10});
    auto hit = NewHit(30, {1, 0}, 1, 1.5f, 0.39f, 0, AttackType::Attack);
    p2->inputHit = hit;
    EXPECT_EQ(p2->hitsTaken, 0);
    Frames(1);
    EXPECT_EQ(p2->hitsTaken, 1);
    EXPECT_FLOAT_EQ(p2->hp(), 970);
    EXPECT_EQ(p2->currentHitInfo, hit);
    EXPECT_NE(p2->inputHit, hit);
    EXPECT_FALSE(p2->inputHit->pending());
    EXPECT_EQ(Anim(p2), "hit2");
    // Back to AUTO and a cleared record 0.1 s after the knock-back.
    FramesUntil([&] { return p2->currentHitInfo != hit; });
    EXPECT_EQ(p2->inputRotation, RotationType::AUTO);
    EXPECT_FALSE(p2->currentHitInfo->pending());
}

TEST_F(Bodies, HeavyHitFacesAgainstThePushUntilTheEnd) {
    Apart({-12, 10}, {-9, 10});
    p2->inputHit = NewHit(20, {1, 0}, 4, 22, 0.8f, 0.1f, AttackType::Attack);
    Frames(1);
    EXPECT_EQ(p2->inputRotation, RotationType::MANUAL);
    EXPECT_EQ(Anim(p2), "hit4");
    ae::Vec2 start = Pos(p2);
    Frames(5);  // the push starts 0.1 s after the heavy-hit animation
    EXPECT_NEAR(Pos(p2).x, start.x, 1e-4f);
    Frames(5);
    EXPECT_GT(Pos(p2).x, start.x + 0.5f);
    EXPECT_EQ(p2->inputRotationVector, ae::Vec2(-1, 0));
    EXPECT_TRUE(p2->inputFlip == false);  // faces the attacker, to the left
    FramesUntil([&] { return p2->inputRotation == RotationType::AUTO; });
    EXPECT_NEAR(Pos(p2).x - start.x, 17.6f, 17.6f * 0.06f);
}

TEST_F(Bodies, KnockBackIntoAWallBouncesOff) {
    Apart({10, 10}, {12.5f, 10});  // the defender 8.5 from the right wall
    p2->inputHit = NewHit(10, {1, 0}, 0, 22, 0.8f, 0, AttackType::Attack);
    Frames(1);
    auto played = p2->currentHitInfo;
    float maxX = Pos(p2).x;
    FramesUntil([&] {
        maxX = std::max(maxX, Pos(p2).x);
        return played->director.x < 0;
    });
    EXPECT_LT(played->director.x, 0);   // reversed at the sensed border
    EXPECT_FALSE(p2->inputHit->pending());  // the slot never sees the bounce
    EXPECT_LT(maxX, 19.5f);
    float atBounce = Pos(p2).x;
    Frames(10);
    EXPECT_LT(Pos(p2).x, atBounce);  // the push follows the changed direction
}

TEST_F(Bodies, ZeroDurationEndsRightAfterTheDelayAndZeroDirectionStaysPut) {
    Apart({0, 10}, {4, 10});
    ae::Vec2 start = Pos(p2);
    p2->inputHit = NewHit(1, {0, 0}, 666, 5, 0, 0.2f, AttackType::Normal);
    Frames(1);
    EXPECT_EQ(Anim(p2), "idle");
    auto played = p2->currentHitInfo;
    int frames = FramesUntil([&] { return p2->currentHitInfo != played; });
    EXPECT_NEAR(frames * kFrame, 0.2f, 2 * kFrame);
    EXPECT_EQ(Pos(p2), start);
}

TEST_F(Bodies, SecondHitDuringTheEndWaitRestartsTheReaction) {
    Apart({0, 10}, {4, 10});
    p2->inputHit = NewHit(5, {1, 0}, 0, 1.5f, 0.2f, 0, AttackType::Attack);
    auto first = p2->inputHit;
    Frames(1);
    FramesUntil([&] { return p2->currentHitInfo != first; });  // knock-back over, the 0.1 s wait runs
    ASSERT_TRUE(p2->hitTracker.running());
    Frames(2);
    auto second = NewHit(5, {1, 0}, 1, 1.5f, 0.2f, 0, AttackType::Attack);
    p2->inputHit = second;
    Frames(1);
    EXPECT_EQ(p2->currentHitInfo, second);
    EXPECT_FALSE(p2->hitTracker.running());  // the first wait was stopped
    EXPECT_EQ(p2->hitsTaken, 2);
}

// ---- end of the fight

TEST_F(Bodies, SignShowsOnlyWithASpriteAndVictoryHidesIt) {
    auto* sign = Body(p1)->sign.get();
    ASSERT_NE(sign, nullptr);
    Body(p1)->SetPlayerSign();
    EXPECT_FALSE(sign->gameObject()->activeSelf());  // no sprite: nothing
    gp->signPlayerSprite = ae::Color(1, 1, 0);
    Body(p1)->SetPlayerSign();
    EXPECT_TRUE(sign->gameObject()->activeSelf());
    Body(p1)->HideSign();
    EXPECT_EQ(sign->sortingOrder, -90);
    Body(p1)->ShowSign();
    EXPECT_EQ(sign->sortingOrder, 0);
    p1->LaunchWin();
    EXPECT_FALSE(sign->gameObject()->activeSelf());
    EXPECT_EQ(p1->inputRotation, RotationType::LOCK);
    EXPECT_EQ(Anim(p1), "win");
}

TEST_F(Bodies, KnockOutFallsToTheFloorLandsAndLies) {
    Apart({0, 10}, {5, 10});
    p2->takeHits = false;
    Body(p1)->LaunchLoss();
    EXPECT_EQ(p1->inputRotation, RotationType::LOCK);
    Frames(12);  // turn and fall start
    EXPECT_EQ(Anim(p1), "fall");
    int frames = FramesUntil([&] { return Body(p1)->SensorLoss(); });
    constexpr float reach = CoreControllerV3::kLossRay;
    EXPECT_NEAR(frames * kFrame, (10 - reach) / 32.5f, 3 * kFrame);
    // The last step ends where the floor comes within reach, not up to a step below it.
    EXPECT_NEAR(Pos(p1).y, reach, 2 * CoreControllerV3::kFloorSlack);
    Frames(14);
    EXPECT_EQ(Anim(p1), "dead");
}

TEST_F(Bodies, KnockOutWithNoFloorStillEnds) {
    world.FindByName("floor")->SetActive(false);
    Apart({0, 10}, {5, 10});
    p2->takeHits = false;
    Body(p1)->LaunchLoss();
    int frames = FramesUntil([&] { return Anim(p1) == "dead"; }, 400);
    EXPECT_LT(frames, 400);
    EXPECT_NEAR(Pos(p1).y, 10 - 32.5f * CoreControllerV3::kMaxFallTime, 1.5f);
}

TEST_F(Bodies, KnockOutStopsARunningSkillAndLocksFacing) {
    Apart({0, 10}, {5, 10});
    p1->LaunchSkill2();
    Frames(3);
    Body(p1)->LaunchLoss();
    Frames(200);
    EXPECT_EQ(p1->endSkill2s, 0);
    EXPECT_EQ(p1->inputRotation, RotationType::LOCK);
}

// ---- base skills 2 and 3

TEST_F(Bodies, BaseSkill2HoldsTheChargeThenEndsWithoutDamage) {
    Apart({0, 10}, {5, 10});
    gp->gameDevMode = GameplayMode::Dev;
    p1->LaunchSkill2();
    Frames(1);
    EXPECT_EQ(Anim(p1), "idle");  // the charge pose starts 0.2 s in
    int toLaunch = FramesUntil([&] { return Anim(p1) == "skill2Launch"; });
    EXPECT_NEAR((toLaunch + 1) * kFrame, 1.0f, 2 * kFrame);  // skill2BuffTime after the start
    int toEnd = FramesUntil([&] { return p1->endSkill2s > 0; });
    // buff + 0.1, launch 0.5, then 0.1
    EXPECT_NEAR((toLaunch + toEnd + 1) * kFrame, 1.0f + 0.1f + 0.5f + 0.1f, 3 * kFrame);
    EXPECT_FLOAT_EQ(p2->hp(), 1000);
}

TEST_F(Bodies, CancelSkill2StopsTheSequencesAndTheChargeEffect) {
    Apart({0, 10}, {5, 10});
    p1->LaunchSkill2();
    Frames(20);
    auto* eff = Body(p1)->animCtrl->effSkill2.get();
    ASSERT_NE(eff, nullptr);
    EXPECT_TRUE(eff->isEmitting());
    p1->CancelSkill2();
    EXPECT_FALSE(eff->isEmitting());
    Frames(150);
    EXPECT_EQ(p1->endSkill2s, 0);
    EXPECT_EQ(Anim(p1), "skill2Buff");
}

TEST_F(Bodies, BaseSkill3EndsAfterItsPhases) {
    Apart({0, 10}, {5, 10});
    p1->LaunchSkill3();
    int toLaunch = FramesUntil([&] { return Anim(p1) == "skill3Launch"; });
    EXPECT_NEAR((toLaunch + 1) * kFrame, 1.2f, 2 * kFrame);
    int toEnd = FramesUntil([&] { return p1->endSkill3s > 0; });
    EXPECT_NEAR((toLaunch + toEnd + 1) * kFrame, 1.2f + 0.6f + 0.1f, 3 * kFrame);
    EXPECT_FLOAT_EQ(p1->currentKi(), 100 - 180);  // paid without a gate: callers test it first
}

}  // namespace
