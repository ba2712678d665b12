// The animation controller: which animation plays when, its effects, flip and drawing order.
#include "engine/anim/after_image.h"
#include "fighter_arena.h"

using namespace arena;

namespace {

// Most tests call the controller of p1's body directly and read the result back through Anim(p1),
// the name of the animation now playing, or from the state of the effects and the skeleton.
class Anims : public Arena {
protected:
    AnimControllerV3* A() { return Body(p1)->animCtrl.get(); }
};

TEST_F(Anims, HitTypesChooseTheirAnimations) {
    struct {
        int id;
        const char* anim;
        bool ghost;
    } cases[] = {{0, "hit1", true}, {1, "hit2", true}, {2, "hit1", true}, {3, "hit3", true},
                 {4, "hit4", true}, {666, "idle", false}};
    auto* ghost = A()->afterImage();
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(ghost->enabled());  // off from the start
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts from idleOnGround, which no case expects. Ids 0 and 2 both give hit1,
        // so without the reset a leftover animation could pass for the right one.
        A()->LaunchIdleOnGround();
        A()->LaunchHit(c.id);
        EXPECT_EQ(Anim(p1), c.anim);
        EXPECT_EQ(ghost->enabled(), c.ghost);
        // Ending a hit must leave the ghost off, also after 666, which never turned it on.
        A()->EndHit();
        EXPECT_FALSE(ghost->enabled());
    }
    // Ids just outside the known ones (below 0, after 4, before 666) are ignored: the animation
    // that was playing goes on.
    for (int id : {-1, 5, 665}) {
        A()->LaunchIdleOnGround();
        A()->LaunchHit(id);
        EXPECT_EQ(Anim(p1), "idleOnGround") << id;
    }
}

TEST_F(Anims, OneOperationOneAnimation) {
    struct {
        // A pointer to member lets one loop run every row, so only operations without arguments
        // fit here. LaunchAttack takes an index and is checked on its own below.
        void (AnimControllerV3::*op)();
        const char* anim;
        bool loop;
    } cases[] = {
        {&AnimControllerV3::LaunchIdle, "idle", true},
        {&AnimControllerV3::LaunchIdleOnGround, "idleOnGround", true},
        {&AnimControllerV3::LaunchIdleDefense, "idleOnGround", true},
        {&AnimControllerV3::LaunchBuffKi, "buff", true},
        {&AnimControllerV3::LaunchBuffKiTransform, "buff", true},
        {&AnimControllerV3::LaunchTransform, "transformer", true},
        {&AnimControllerV3::LaunchMoveForward, "moveForward", true},
        {&AnimControllerV3::LaunchMoveBack, "moveBack", true},
        {&AnimControllerV3::LaunchDefense, "defense", true},
        {&AnimControllerV3::LaunchWin, "win", true},
        {&AnimControllerV3::LaunchFall, "fall", true},
        {&AnimControllerV3::LaunchDead, "dead", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.anim);
        (A()->*c.op)();
        EXPECT_EQ(Anim(p1), c.anim);
        // Null when nothing plays on track 0, hence the ASSERT before the entry's loop flag is
        // read.
        auto e = A()->skeletonAnimation->state()->GetCurrent(0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->loop, c.loop);
    }
    // The index counts from 0 but the names from 1: LaunchAttack(0) plays attack1 and
    // LaunchAttack(4) plays attack5. Attacks play once, without looping.
    for (int i = 0; i < 5; ++i) {
        A()->LaunchAttack(i);
        EXPECT_EQ(Anim(p1), "attack" + std::to_string(i + 1));
        EXPECT_FALSE(A()->skeletonAnimation->state()->GetCurrent(0)->loop);
    }
}

TEST_F(Anims, KiAuraFollowsTheChargeButTheAnimationStays) {
    A()->LaunchBuffKi();
    ASSERT_NE(A()->effBuffKi.get(), nullptr);
    EXPECT_TRUE(A()->effBuffKi->isEmitting());
    // Ending the charge stops only the aura. The buff animation loops on until another launch
    // replaces it.
    A()->EndBuffKi();
    EXPECT_FALSE(A()->effBuffKi->isEmitting());
    EXPECT_EQ(Anim(p1), "buff");
    // This shares the buff animation with LaunchBuffKi but leaves the aura off. The check means
    // something because EndBuffKi has just stopped the aura.
    A()->LaunchBuffKiTransform();
    EXPECT_FALSE(A()->effBuffKi->isEmitting());
}

TEST_F(Anims, SkillOneAlternatesItsTwoAnimations) {
    // While the flag is true the next cast is skill11. Four casts show the alternation going round
    // twice.
    EXPECT_TRUE(A()->skill11Anim);
    const char* expect[] = {"skill11", "skill12", "skill11", "skill12"};
    for (auto* e : expect) {
        A()->LaunchSkill1();
        EXPECT_EQ(Anim(p1), e);
    }
}

TEST_F(Anims, FlashEffectTurnsTheDashWayOnlyWhenNeeded) {
    auto* eff = A()->effFlash.get();
    ASSERT_NE(eff, nullptr);
    // A known starting angle, so that the dash to the left has to turn the effect by half a
    // circle.
    eff->transform()->localRotation = 0;
    A()->LaunchFlash({-1, 0});
    EXPECT_NEAR(eff->transform()->localRotation, 180, 1e-3f);
    EXPECT_TRUE(eff->activeSelf());
    EXPECT_EQ(Anim(p1), "moveForward");
    // A second dash the same way: turning by 180 at every launch, instead of only on a change of
    // side, would fail here.
    A()->LaunchFlash({-1, 0});
    EXPECT_NEAR(eff->transform()->localRotation, 180, 1e-3f);
    A()->LaunchFlash({1, 0});
    EXPECT_NEAR(eff->transform()->localRotation, 0, 1e-3f);
    A()->EndFlash();
    EXPECT_FALSE(eff->activeSelf());
}

TEST_F(Anims, PauseAndPlayRestoreSpeedAndOrder) {
    auto* sk = A()->skeletonAnimation.get();
    A()->HideBySorting();
    EXPECT_EQ(sk->sortingOrder, -90);
    A()->Pause();
    EXPECT_EQ(sk->timeScale, 0);
    EXPECT_EQ(sk->sortingOrder, -99);
    // Three orders are in play: -90 hidden, -99 paused, 0 shown. Play goes to 0, not back to the
    // -90 that was set before the pause.
    A()->Play();
    EXPECT_EQ(sk->timeScale, 1);
    EXPECT_EQ(sk->sortingOrder, 0);
    Body(p1)->HideAnim();
    EXPECT_EQ(sk->sortingOrder, -90);
    Body(p1)->ShowAnim();
    EXPECT_EQ(sk->sortingOrder, 0);
}

TEST_F(Anims, FlipMirrorsTheSkeletonAndTheAnchors) {
    float x = A()->skill1Trans->transform()->localPosition.x;
    // With an anchor at 0 the checks for -x would pass even if nothing was mirrored.
    ASSERT_GT(x, 0);
    A()->DoFlip(true);
    EXPECT_TRUE(A()->skeletonAnimation->flipX);
    EXPECT_FLOAT_EQ(A()->skill1Trans->transform()->localPosition.x, -x);
    // DoFlip sets the given side, while Flip turns to the opposite of the current one, so this
    // undoes the flip above.
    A()->Flip();
    EXPECT_FALSE(A()->skeletonAnimation->flipX);
    EXPECT_FLOAT_EQ(A()->skill1Trans->transform()->localPosition.x, x);
}

TEST_F(Anims, ChargeSequencesTimeTheirLaunch) {
    // Skill 2: charge pose after 0.2 s, launch at skill2BuffTime; skill 3: at once, launch at skill3BuffTime.
    A()->LaunchSkill2();
    // 13 frames of 1/60 s are about 0.217 s, just past the 0.2 s delay of the charge pose.
    Frames(13);
    EXPECT_EQ(Anim(p1), "skill2Buff");
    EXPECT_TRUE(A()->effSkill2->isEmitting());
    int f = FramesUntil([&] { return Anim(p1) == "skill2Launch"; });
    // f counts only the frames after the first 13, so both are added to get the time since the
    // cast: 1.0 s is 60 frames, give or take two.
    EXPECT_NEAR((13 + f) * kFrame, 1.0f, 2 * kFrame);
    A()->LaunchSkill3();
    EXPECT_EQ(Anim(p1), "skill3Buff");
    f = FramesUntil([&] { return Anim(p1) == "skill3Launch"; });
    EXPECT_NEAR(f * kFrame, 1.2f, 2 * kFrame);
    A()->StopSkill3();
    EXPECT_FALSE(A()->effSkill3->isEmitting());
}

}  // namespace
