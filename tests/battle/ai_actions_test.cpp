// The computer's action states: moving in, the combo, the dash, taking hits, the three skills and
// the transformation state; and that nothing ending late moves a finished fighter.
#include <functional>
#include <vector>

#include "ai_arena.h"

using namespace ai_arena;

namespace {

class AIActions : public ai_arena::AIArena {};

// ---- Move

TEST_F(AIActions, MoveAttacksOnceCloserThanThreeAndAHalf) {
    // The attack distance is a strict limit: 3.4 attacks on the first frame, while exactly 3.5
    // does not, so the fighter flies one step closer and attacks on the second.
    struct Case {
        const char* name;
        float distance;
        int framesToAttack;
    } cases[] = {{"inside", 3.4f, 1}, {"on the line: one more step", 3.5f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        PlayerAt(c.distance);
        // One frame lets the controller measure the new distance and direction before the state is
        // entered; without it the state would act on the values from the old positions.
        Frames(1);
        Go(S::Move);
        EXPECT_EQ(FramesIn(S::Move), c.framesToAttack);
        EXPECT_EQ(Now(), "Attack");
    }
}

// Two separate entries with the player 12 away. A roll of 0.39 dashes and pays 40 Ki, 100 down to
// 60; a roll of 0.4 already fails, so the chance covers values strictly below 0.4.
TEST_F(AIActions, MoveMayDashOncePerEntryInTheWarningZone) {
    // Row 1: warning zone from 6 to 13.
    Fresh(1, 100);
    PlayerAt(12);
    Frames(1);
    Go(S::Move);
    ae::Random::ForceValues({0.39f});
    int n = FramesIn(S::Move);
    // Timers advance in whole frames, so a limit can be crossed up to a frame late; one and a half
    // frames of tolerance absorbs that without hiding a real change in length.
    EXPECT_NEAR(n * kFrame, 0.5f, 1.5f * kFrame);
    EXPECT_EQ(Now(), "Flash");
    EXPECT_FLOAT_EQ(ai->currentKi(), 60);

    Fresh(1, 100);
    PlayerAt(12);
    Frames(1);
    Go(S::Move);
    ae::Random::ForceValues({0.4f, 0.0f});  // a failed roll; the 0 is never drawn in this entry
    ae::Vec2 before = ai->coreCtrl->transform()->position();
    // 90 frames are 1.5 s, three times the half second after which the first entry dashed, so a
    // second roll would have had time to take the 0 and leave for Flash.
    Frames(90);
    EXPECT_EQ(Now(), "Move");
    EXPECT_FALSE(ai->stateAIMove->canFlash);
    EXPECT_LT(ai->coreCtrl->transform()->position().x, before.x - 2.f);  // it flew toward the player
}

TEST_F(AIActions, MoveAnswersThePlayersUltimateAndTransformation) {
    // The ultimate starting: no movement, the timer waits.
    Fresh();
    PlayerAt(10);
    Frames(1);
    Go(S::Move);
    ai->inputTargetSkill3 = true;
    ae::Vec2 at = ai->coreCtrl->transform()->position();
    Frames(30);
    EXPECT_EQ(Now(), "Move");
    EXPECT_FLOAT_EQ(ai->stateAIMove->movementTimer, 0);
    EXPECT_FLOAT_EQ(ai->coreCtrl->transform()->position().x, at.x);

    // The ultimate running: it moves, but neither dashes nor attacks.
    ai->inputTargetSkill3 = false;
    ai->inputTargetOnSkill3 = true;
    // At 3 the player is inside the attack distance of 3.5, so it is the running ultimate alone
    // that holds the attack back.
    PlayerAt(3);
    Frames(1);
    ae::Random::ForceValues({0.0f});
    // 40 frames are about 0.67 s, past the half second at which the dash roll falls due; the 0
    // queued above would pass that roll if it were made.
    Frames(40);
    EXPECT_EQ(Now(), "Move");
    EXPECT_GT(ai->stateAIMove->movementTimer, 0.5f);

    // The player transforming: back to Idle, movement ended.
    ai->inputTargetTransform = true;
    // Fresh arranges that the next entry into Idle rolls for charging. 0.9 fails that roll, so the
    // machine rests in Idle instead of going straight on to Buff; many tests below queue a 0.9 for
    // the same reason.
    ae::Random::ForceValues({0.9f});
    Frames(1);
    EXPECT_EQ(Now(), "Idle");
    EXPECT_FLOAT_EQ(ai->inputBtnMove.x, 0);
}

// Hit remembers in lastMove that it interrupted Move, and EndHit then returns to Move on a roll
// below 0.666, here 0.665. The mark is used up by that, so a later knock-back that began in
// another state does not inherit it.
TEST_F(AIActions, AHitWhileMovingLeadsBackToMoveTwiceInThree) {
    Fresh();
    PlayerAt(10);
    Frames(1);
    Go(S::Move);
    Frames(2);
    Pending(10);
    Frames(1);
    EXPECT_EQ(Now(), "Hit");
    EXPECT_TRUE(ai->stateAIHit->lastMove);
    ae::Random::ForceValues({0.665f});
    ai->EndHit();
    EXPECT_EQ(Now(), "Move");
    EXPECT_FALSE(ai->stateAIHit->lastMove);
}

// ---- Attack

TEST_F(AIActions, FullComboLastsOnePointNineFiveSeconds) {
    Fresh();
    PlayerAt(2.5f);
    Frames(1);
    // Hits are counted below by watching the record in the player's slot change. A player that
    // took its hits could replace the record as well and spoil the count.
    p1->takeHits = false;
    ai->coreCtrl->ready = false;  // the sensor is held below
    // The combo goes past its second swing only while the target is reported in reach, so the flag
    // is held true for all five.
    ai->inputTarget = true;
    Go(S::Attack);
    // The first swing starts on entering the state, before any frame has run, so it is noted here
    // as frame 0; the loop adds the later four as attackId changes.
    std::vector<int> swingFrames{0};
    int frame = 0;
    HitInfo* lastHit = p1->inputHit.get();
    int hitsWritten = 0;
    // The first value is the choice made after a full combo, where 0.55 means Idle; the second
    // fails the charging roll on entering Idle.
    ae::Random::ForceValues({0.55f, 0.9f});  // after the combo: Idle
    // The limit of 300 frames keeps a combo that never ends from hanging the test.
    while (Now() == "Attack" && frame < 300) {
        int id = ai->stateAIAttack->attackId;
        Frames(1);
        ++frame;
        if (ai->stateAIAttack->attackId != id) swingFrames.push_back(frame);
        if (p1->inputHit.get() != lastHit) {
            lastHit = p1->inputHit.get();
            ++hitsWritten;
        }
    }
    EXPECT_EQ(Now(), "Idle");
    EXPECT_EQ(ai->stateAIAttack->attackId, 4);
    ASSERT_EQ(swingFrames.size(), 5u);
    for (std::size_t i = 1; i < swingFrames.size(); ++i)
        EXPECT_NEAR((swingFrames[i] - swingFrames[i - 1]) * kFrame, 0.2f, 1.5f * kFrame);
    // Five swings 0.2 s apart put the last one at 0.8 s, so the fifth swing holds the state for
    // the remaining 1.15 s.
    EXPECT_NEAR(frame * kFrame, 1.95f, 1.5f * kFrame);
    EXPECT_EQ(hitsWritten, 5);  // one per swing
    EXPECT_EQ(p1->inputHit->hitType, 4);
}

TEST_F(AIActions, ComboWithoutTheTargetStopsAfterTheSecondSwing) {
    Fresh();
    PlayerAt(10);
    Frames(1);
    ai->coreCtrl->ready = false;
    ai->inputTarget = false;
    Go(S::Attack);
    // One value is enough: a combo cut short goes to Idle without a roll of its own, and only the
    // charging roll on entering Idle is drawn.
    ae::Random::ForceValues({0.9f});
    int n = FramesIn(S::Attack);
    EXPECT_NEAR(n * kFrame, 0.6f, 1.5f * kFrame);
    EXPECT_EQ(Now(), "Idle");
    // attackId counts from 0, so 1 is the second swing.
    EXPECT_EQ(ai->stateAIAttack->attackId, 1);
}

TEST_F(AIActions, EndOfAFullCombo) {
    struct Case {
        const char* name;
        float r;
        float ki;
        S expect;
        BuffKiPurpose purpose;
    } cases[] = {
        {"ultimate with its Ki, the player's state unchecked", 0.34f, 180, S::Skill3, BuffKiPurpose::Idle},
        {"charged skill with its Ki", 0.3f, 179, S::Skill2, BuffKiPurpose::Idle},
        {"charge for skill 2", 0.19f, 99, S::Buff, BuffKiPurpose::Skill2},
        {"charge for skill 3", 0.2f, 99, S::Buff, BuffKiPurpose::Skill3},
        {"charge with purpose Idle", 0.35f, 200, S::Buff, BuffKiPurpose::Idle},
        {"idle", 0.55f, 200, S::Idle, BuffKiPurpose::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(1, c.ki);
        p1->inputSkill3 = true;  // the gates of the target are not asked
        Go(S::Attack);
        // Marks all five swings as done, so the choice can be tested at once without playing the
        // combo through.
        ai->stateAIAttack->attackId = 4;
        // Only the first value belongs to the choice after the combo; the other two are there for
        // draws made while entering the next state.
        ae::Random::ForceValues({c.r, 0.5f, 0.9f});
        ai->stateAIAttack->ComputeEndAttack();
        EXPECT_EQ(Now(), Name(c.expect));
        if (c.expect == S::Buff) {
            EXPECT_EQ(ai->stateAIBuff->purpose, c.purpose);
        }
    }
    // Fewer swings: Idle without a roll.
    Fresh();
    Go(S::Attack);
    ai->stateAIAttack->attackId = 3;
    ae::Random::ForceValues({0.0f, 0.9f});  // the 0 would charge, were it drawn for the combo
    ai->stateAIAttack->ComputeEndAttack();
    EXPECT_EQ(Now(), "Buff");  // Idle's entry drew the 0: the charging roll
    EXPECT_EQ(ai->stateAIBuff->purpose, BuffKiPurpose::Idle);
}

TEST_F(AIActions, AHitStopsTheCombo) {
    Fresh();
    PlayerAt(10);
    Frames(1);
    Go(S::Attack);
    Frames(3);
    Pending(20);
    Frames(1);
    EXPECT_EQ(Now(), "Hit");
    // The pending damage is applied on the way into Hit: 1000 HP from Fresh less 20.
    EXPECT_FLOAT_EQ(ai->hp(), 980);
}

// ---- Flash

TEST_F(AIActions, DashPaysAndEndsInMove) {
    Fresh(1, 100);
    PlayerAt(15);
    Frames(1);
    Go(S::Flash);
    // Read before any frame has run, so the 40 Ki are paid on entry. The length of the dash then
    // comes from the body's flashTime, not from a number in the state.
    EXPECT_FLOAT_EQ(ai->currentKi(), 60);
    int n = FramesIn(S::Flash);
    EXPECT_NEAR(n * kFrame, ai->coreCtrl->flashTime, 1.5f * kFrame);
    EXPECT_EQ(Now(), "Move");
    Frames(2);
    EXPECT_EQ(ai->inputRotation, RotationType::AUTO);  // turning back a moment later
}

TEST_F(AIActions, DashStopsAtASensedBorder) {
    Fresh(1, 100);
    ai->coreCtrl->transform()->SetPosition({14, 5});
    // With the player on the right, the direction to the target points at the border the fighter
    // stands next to.
    Place(p1, {19, 5});
    Frames(2);
    // A dash of one frame means something only if the border is already sensed, so the test stops
    // here rather than time a dash in open space.
    ASSERT_TRUE(ai->inputBorderRight);
    Go(S::Flash);
    EXPECT_EQ(FramesIn(S::Flash), 1);
    EXPECT_EQ(Now(), "Move");
}

// ---- Hit

TEST_F(AIActions, KnockBackBouncesOffOneBorderAxisPerUpdate) {
    struct Case {
        const char* name;
        bool left, right, top, bot;
        ae::Vec2 director, after;
    } cases[] = {
        {"left wall", true, false, false, false, {-1, 0.5f}, {1, 0.5f}},
        {"left wall, moving away", true, false, false, false, {1, 0.5f}, {1, 0.5f}},
        {"right wall", false, true, false, false, {2, 0}, {-2, 0}},
        {"ceiling", false, false, true, false, {0.5f, 1}, {0.5f, -1}},
        {"floor", false, false, false, true, {0.5f, -1}, {0.5f, 1}},
        {"corner: x first", true, false, false, true, {-1, -1}, {1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Entering Hit takes the record in the slot; one with no damage gives the test a
        // knock-back to steer without touching HP.
        Pending(0);
        Go(S::Hit);
        ai->coreCtrl->ready = false;  // the sensors are set below
        ai->inputBorderLeft = c.left;
        ai->inputBorderRight = c.right;
        ai->inputBorderTop = c.top;
        ai->inputBorderBot = c.bot;
        ai->currentHitInfo->director = c.director;
        // Called directly instead of running a frame, so exactly one bounce decision is made and
        // the corner row still shows its unturned y.
        ai->stateAIHit->LogicUpdate();
        EXPECT_FLOAT_EQ(ai->currentHitInfo->director.x, c.after.x);
        EXPECT_FLOAT_EQ(ai->currentHitInfo->director.y, c.after.y);
    }
}

TEST_F(AIActions, HitsAreTakenAndAFurtherHitRestartsTheKnockBack) {
    Fresh();
    ai->inputHit = NewHit(50, {1, 0}, HitInfo::kHeavy, 2, 0.5f, 0, AttackType::Attack);
    // Kept to show that the record itself moves: after the entry this same object is
    // currentHitInfo, and the slot holds another one that is not pending.
    HitInfo* first = ai->inputHit.get();
    Go(S::Hit);
    EXPECT_FLOAT_EQ(ai->hp(), 950);
    EXPECT_EQ(ai->currentHitInfo.get(), first);
    EXPECT_FALSE(ai->inputHit->pending());
    EXPECT_NE(ai->inputHit.get(), first);  // the slot gets a fresh record
    EXPECT_EQ(ai->inputRotation, RotationType::MANUAL);
    Pending(30);
    HitInfo* second = ai->inputHit.get();
    // The second hit arrives while Hit is already running, so the update has to take it: 950 less
    // 30 is 920, and its record replaces the first as the current one.
    ai->stateAIHit->LogicUpdate();
    EXPECT_FLOAT_EQ(ai->hp(), 920);
    EXPECT_EQ(ai->currentHitInfo.get(), second);

    // The knock-back ends: turning back to AUTO, the record cleared, the notices gone.
    ai->inputTargetAttack = ai->inputTargetSkill1 = ai->inputTargetSkill2 = ai->inputTargetSkill3 = true;
    ai->inputAlertDistance = 2;
    // In the danger zone set above, the first 0.9 fails the roll for moving and the second fails
    // Idle's charging roll.
    ae::Random::ForceValues({0.9f, 0.9f});
    ai->EndHit();
    EXPECT_EQ(Now(), "Idle");
    EXPECT_EQ(ai->inputRotation, RotationType::AUTO);
    EXPECT_FALSE(ai->currentHitInfo->pending());
    EXPECT_FALSE(ai->inputTargetAttack || ai->inputTargetSkill1 || ai->inputTargetSkill2 || ai->inputTargetSkill3);
}

// One way a knock-back can end. The zone is 0 for far, 1 for warning and 2 for danger, and purpose
// is compared only when the expected state is Buff, so the other rows can leave it at its default.
struct EndHitCase {
    const char* name;
    bool training;
    bool lastMove;
    int zone;
    float ki;
    bool playerCharging;
    float r;
    S expect;
    BuffKiPurpose purpose = BuffKiPurpose::Idle;
};

TEST_F(AIActions, WhatFollowsTheKnockBack) {
    using P = BuffKiPurpose;
    // Training is asked first, then lastMove, then the zone. Danger moves below 0.5 and otherwise
    // rests; warning moves below 0.4, charges from there and rests at 0.6. Far away, 0.29 reaches
    // for a skill, 0.3 moves, 0.5 charges and 0.7 rests. With Ki for the ultimate but a busy
    // player the result is Idle; it does not fall back to the charged skill.
    const EndHitCase cases[] = {
        {"training: Idle, no roll", true, true, 0, 100, false, 0.0f, S::Idle},
        {"was moving", false, true, 2, 100, false, 0.665f, S::Move},
        {"was moving, 0.666 is past it", false, true, 2, 100, false, 0.666f, S::Idle},
        {"danger: move", false, false, 2, 100, false, 0.49f, S::Move},
        {"danger: idle", false, false, 2, 100, false, 0.5f, S::Idle},
        {"warning: move", false, false, 1, 100, false, 0.39f, S::Move},
        {"warning: charge", false, false, 1, 100, false, 0.4f, S::Buff, P::Idle},
        {"warning: idle", false, false, 1, 100, false, 0.6f, S::Idle},
        {"far: ultimate", false, false, 0, 180, false, 0.29f, S::Skill3},
        {"far: ultimate's Ki, player busy", false, false, 0, 180, true, 0.29f, S::Idle},
        {"far: charged skill", false, false, 0, 100, false, 0.29f, S::Skill2},
        {"far: no Ki, charge for skill 2", false, false, 0, 99, false, 0.19f, S::Buff, P::Skill2},
        {"far: no Ki, charge for skill 3", false, false, 0, 99, false, 0.2f, S::Buff, P::Skill3},
        {"far: move", false, false, 0, 100, false, 0.3f, S::Move},
        {"far: charge", false, false, 0, 100, false, 0.5f, S::Buff, P::Idle},
        {"far: idle", false, false, 0, 100, false, 0.7f, S::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(1, c.ki);
        Pending(0);
        Go(S::Hit);
        ai->training = c.training;
        // Written after the entry, because the change into Hit is what normally records whether
        // the fighter was moving.
        ai->stateAIHit->lastMove = c.lastMove;
        ai->inputAlertDistance = c.zone;
        // A player charging skill 2 counts as busy, which closes the gate for the ultimate in the
        // row with 180 Ki.
        p1->inputSkill2State = c.playerCharging ? Skill2State::BUFF : Skill2State::NONE;
        ae::Random::ForceValues({c.r, 0.5f, 0.9f});
        ai->EndHit();
        EXPECT_EQ(Now(), Name(c.expect));
        if (c.expect == S::Buff) {
            EXPECT_EQ(ai->stateAIBuff->purpose, c.purpose);
        }
    }
}

TEST_F(AIActions, TheBodysKnockBackEndsTheHitState) {
    Fresh();
    PlayerAt(4);
    Frames(1);
    // The 0.39 is the length of the knock-back in seconds. The test never calls EndHit here: the
    // body's own routine has to do so when the time is up.
    ai->inputHit = NewHit(10, {1, 0}, 0, 1.5f, 0.39f, 0, AttackType::Normal);
    // At distance 4 the player is inside row 1's inner distance of 6, so the first 0.9 is the
    // danger zone's roll and means Idle; the second fails the charging roll there.
    ae::Random::ForceValues({0.9f, 0.9f});
    Go(S::Hit);
    int n = FramesIn(S::Hit);
    EXPECT_NEAR(n * kFrame, 0.39f, 2.5f * kFrame);
    EXPECT_EQ(Now(), "Idle");
}

// ---- Skill 1

TEST_F(AIActions, SkillOneBursts) {
    struct Case {
        const char* name;
        float r;
        float ki;
        bool playerBusyAfterFirst;
        int shots;
        float ends;
    } cases[] = {
        {"one shot", 0.74f, 100, false, 1, 0.3f},
        {"two shots", 0.75f, 100, false, 2, 0.6f},
        {"three shots", 0.9f, 100, false, 3, 0.9f},
        {"no Ki for the second shot", 0.9f, 39, false, 1, 0.3f},
        {"the player busy for the second shot", 0.9f, 100, true, 1, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(1, c.ki);
        PlayerAt(8);
        Frames(1);
        ae::Random::ForceValues({c.r, 0.9f});
        Go(S::Skill1);
        EXPECT_EQ(ai->inputRotation, RotationType::AUTO_SKILL);
        // Raised only after the entry, when the first shot is already out, so it can stop nothing
        // but the second.
        p1->inputSkill3 = c.playerBusyAfterFirst;
        std::vector<int> shotFrames{0};
        // Read after the entry has paid for the first shot; from here on each drop in Ki marks one
        // more shot.
        float ki = ai->currentKi();
        int frame = 0;
        while (Now() == "Skill1" && frame < 120) {
            Frames(1);
            ++frame;
            if (ai->currentKi() < ki) shotFrames.push_back(frame);
            ki = ai->currentKi();
        }
        EXPECT_EQ(static_cast<int>(shotFrames.size()), c.shots);
        for (std::size_t i = 1; i < shotFrames.size(); ++i)
            EXPECT_NEAR(shotFrames[i] * kFrame, 0.3f * static_cast<float>(i), 1.5f * kFrame);
        EXPECT_NEAR(frame * kFrame, c.ends, 1.5f * kFrame);
        EXPECT_EQ(Now(), "Idle");
        EXPECT_EQ(ai->inputRotation, RotationType::AUTO);
    }
}

TEST_F(AIActions, SkillOneStopsForAHitOrThePlayersTransformation) {
    Fresh();
    // 0.9 asks for three shots, so two are still to come when the hit arrives and the burst really
    // is cut short.
    ae::Random::ForceValues({0.9f});
    Go(S::Skill1);
    Pending(10);
    ai->stateAISkill1->LogicUpdate();
    EXPECT_EQ(Now(), "Hit");

    Fresh();
    // The first value sets the length of the burst, the second fails the charging roll on entering
    // Idle.
    ae::Random::ForceValues({0.9f, 0.9f});
    Go(S::Skill1);
    ai->inputTargetTransform = true;
    ai->stateAISkill1->LogicUpdate();
    EXPECT_EQ(Now(), "Idle");
}

// ---- Skill 2 and skill 3

struct SkillHitCase {
    const char* name;
    S skill;
    Skill2State phase;
    S expect;
    float hp;
};

TEST_F(AIActions, HitsDuringTheSkills) {
    const SkillHitCase cases[] = {
        {"charging skill 2 is interrupted", S::Skill2, Skill2State::BUFF, S::Hit, 950},
        {"fired skill 2 shrugs the hit off", S::Skill2, Skill2State::LAUNCH, S::Skill2, 1000},
        {"skill 2 before its phase is set shrugs it off", S::Skill2, Skill2State::NONE, S::Skill2, 1000},
        {"the ultimate shrugs it off", S::Skill3, Skill2State::NONE, S::Skill3, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(1, 200);
        Go(c.skill);
        // Written after the entry, so each row tests exactly the phase it names, whatever the
        // skill itself has set.
        ai->inputSkill2State = c.phase;
        Pending(50);
        St(c.skill)->LogicUpdate();
        EXPECT_EQ(Now(), Name(c.expect));
        EXPECT_FLOAT_EQ(ai->hp(), c.hp);
        // Even an ignored hit must be used up. If it stayed pending, the next state that answers
        // hits would take it after the skill had ended.
        EXPECT_FALSE(ai->inputHit->pending());
    }
}

TEST_F(AIActions, SkillsPayTurnAndClearTheirFlagsOnExit) {
    Fresh(1, 200);
    // Raised by hand so that its clearing on exit can be seen; the launch flags below are set for
    // the same reason, since no frame runs here.
    p1->inputTargetSkill2 = true;
    Go(S::Skill2);
    EXPECT_FLOAT_EQ(ai->currentKi(), 100);
    EXPECT_EQ(ai->inputRotation, RotationType::AUTO_SKILL);
    EXPECT_TRUE(ai->stateAISkill2->win);
    ai->inputSkill2State = Skill2State::LAUNCH;
    ai->inputLaunchSkill = true;
    ae::Random::ForceValues({0.9f});
    ai->EndSkill2();
    EXPECT_EQ(Now(), "Idle");
    EXPECT_EQ(ai->inputSkill2State, Skill2State::NONE);
    EXPECT_FALSE(ai->inputLaunchSkill);
    EXPECT_FALSE(p1->inputTargetSkill2);
    EXPECT_EQ(ai->inputRotation, RotationType::AUTO);

    Fresh(1, 200);
    Go(S::Skill3);
    // The ultimate costs 180 of the 200 Ki, and the entry also tells the player's side that it is
    // running, which the exit has to take back.
    EXPECT_FLOAT_EQ(ai->currentKi(), 20);
    EXPECT_TRUE(p1->inputTargetOnSkill3);
    ai->inputSkill3 = true;
    p1->inputTargetSkill2 = true;
    ae::Random::ForceValues({0.9f});
    ai->EndSkill3();
    EXPECT_EQ(Now(), "Idle");
    EXPECT_FALSE(ai->inputSkill3);
    EXPECT_FALSE(p1->inputTargetOnSkill3);
    EXPECT_FALSE(p1->inputTargetSkill2);
    EXPECT_EQ(ai->inputRotation, RotationType::AUTO);
}

// The test never calls EndSkill2 itself: the charge and the launch run as a routine, and that
// routine must end the state.
TEST_F(AIActions, TheChargedSkillsRoutineEndsTheState) {
    Fresh(1, 200);
    PlayerAt(10);
    Frames(1);
    Go(S::Skill2);
    ae::Random::ForceValues({0.9f});
    int n = FramesIn(S::Skill2, 300);
    // Charge 1.0 s, launch 0.5 s and two tenths.
    EXPECT_NEAR(n * kFrame, 1.7f, 2.5f * kFrame);
    EXPECT_EQ(Now(), "Idle");
}

TEST_F(AIActions, ALostBeamClashIsAHeavyPushOfNoDamage) {
    Fresh(1, 200);
    PlayerAt(10);
    Frames(1);
    Go(S::Skill2);
    // A fired skill 2 ignores ordinary hits, so the lost clash has to enter Hit by its own path
    // rather than leave a pending record for the state to judge.
    ai->inputSkill2State = Skill2State::LAUNCH;
    ai->LaunchSkill2Loss();
    EXPECT_EQ(Now(), "Hit");
    EXPECT_FALSE(ai->stateAISkill2->win);
    EXPECT_FLOAT_EQ(ai->hp(), 1000);
    ASSERT_TRUE(ai->currentHitInfo);
    EXPECT_EQ(ai->currentHitInfo->hitType, HitInfo::kHeavy);
    EXPECT_FLOAT_EQ(ai->currentHitInfo->duration, 1);
    // The player stands to the left: pushed to the right.
    EXPECT_FLOAT_EQ(ai->currentHitInfo->director.x, 1);
    EXPECT_EQ(ai->inputRotation, RotationType::MANUAL);
    EXPECT_EQ(ai->inputSkill2State, Skill2State::NONE);
}

TEST_F(AIActions, SkillsGiveWayToThePlayersTransformation) {
    for (S s : {S::Skill2, S::Skill3}) {
        SCOPED_TRACE(Name(s));
        Fresh(1, 200);
        Go(s);
        ai->inputTargetTransform = true;
        ae::Random::ForceValues({0.9f});
        St(s)->LogicUpdate();
        EXPECT_EQ(Now(), "Idle");
        EXPECT_EQ(ai->inputSkill2State, Skill2State::NONE);
    }
}

TEST_F(AIActions, TransformWithoutATransformationIsIdle) {
    Fresh(1, 200);
    ai->inputCanTransform = false;
    ae::Random::ForceValues({0.9f});
    // The entry itself turns away to Idle, so no frame is needed, and inputTransform must not be
    // raised on the way.
    Go(S::Transform);
    EXPECT_EQ(Now(), "Idle");
    EXPECT_FALSE(ai->inputTransform);
}

// ---- a finished fight stays finished

TEST_F(AIActions, LateEndsDoNotMoveAFinishedFighter) {
    // A named call that can arrive after the fight is over. It takes the controller as an
    // argument, so the same row can be run against a won and a lost fight.
    struct Late {
        const char* name;
        std::function<void(InputEnemyCtrlV3*)> call;
    };
    const Late lates[] = {
        {"dash over", [](InputEnemyCtrlV3* c) { c->EndFlash(); }},
        {"knock-back over", [](InputEnemyCtrlV3* c) { c->EndHit(); }},
        {"charged skill over", [](InputEnemyCtrlV3* c) { c->EndSkill2(); }},
        {"ultimate over", [](InputEnemyCtrlV3* c) { c->EndSkill3(); }},
        {"combo over", [](InputEnemyCtrlV3* c) { c->EndAttack(); }},
        {"beam clash lost", [](InputEnemyCtrlV3* c) { c->LaunchSkill2Loss(); }},
        {"player transforms", [](InputEnemyCtrlV3* c) { c->OnTargetLaunchTransform(); }},
        {"knocked out again", [](InputEnemyCtrlV3* c) { c->Loss(); }},
        {"player knocked out again", [](InputEnemyCtrlV3* c) { c->Win(); }},
    };
    for (bool won : {true, false}) {
        for (const auto& l : lates) {
            SCOPED_TRACE(l.name);
            SCOPED_TRACE(won ? "won" : "lost");
            Fresh(1, 200);
            Go(S::Flash);
            if (won)
                ai->Win();
            else
                ai->AddHp(-5000);
            const char* final = won ? "Win" : "Loss";
            ASSERT_EQ(Now(), final);
            EXPECT_FALSE(ai->stateMachineAIV3->ready);
            EXPECT_FALSE(ai->ready);
            // LOCK serves as a marker: a late end that still did its work, such as the AUTO
            // normally set after a knock-back or a skill, would overwrite it.
            ai->inputRotation = RotationType::LOCK;
            // Zeros pass the chance rolls, so any decision still being made would show up as a
            // change of state.
            ae::Random::ForceValues({0.0f, 0.0f});
            l.call(ai);
            EXPECT_EQ(Now(), final);
            EXPECT_EQ(ai->inputRotation, RotationType::LOCK);
            EXPECT_FALSE(ai->stateMachineAIV3->ready);
        }
    }
}

TEST_F(AIActions, AKnockOutByABlockedHitEndsTheUpdate) {
    // Defense with a counter-attack cue, and the guard stance's block-and-strike roll.
    for (S s : {S::Defense, S::IdleDefense}) {
        SCOPED_TRACE(Name(s));
        Fresh();
        ai->inputAlertDistance = 2;
        ae::Random::ForceValues({0.5f});
        Go(s);
        ai->ResetHp(5, 1000);
        ai->inputTargetEndCombo = true;
        Pending(100);  // a tenth of it knocks out
        // With the cue raised and zeros queued, an update that went on after the knock-out would
        // pass its counter-attack roll and leave Loss again.
        ae::Random::ForceValues({0.0f, 0.0f});
        St(s)->LogicUpdate();
        EXPECT_EQ(Now(), "Loss");
        // A blocked hit lets a tenth through: 5 HP less 10 is -5, and the value is not clamped at
        // 0.
        EXPECT_FLOAT_EQ(ai->hp(), -5);
    }
}

}  // namespace
