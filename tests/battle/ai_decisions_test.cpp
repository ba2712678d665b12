// The computer's waiting states: Idle's begin, entry, reactions and initiative; the charge's
// targets and follow-ups; the blocks. Decisions under forced draws, one table per decision.
#include <initializer_list>
#include <vector>

#include "ai_arena.h"

using namespace ai_arena;

namespace {

// The player stand-in's activity, for the opponent gates.
enum class Busy { None, Skill2Charging, Skill2Fired, Skill3 };

// One row of a decision table. The draws are read in order, the decision's own first and then
// those the entered state takes, so a row is tied to how many random values each path uses.
struct DecisionCase {
    const char* name;
    // 0 is far, 1 the warning zone and 2 the danger zone. It is written straight into
    // inputAlertDistance, so these tables need no player position.
    int zone;
    float ki;
    bool canTransform;
    Busy player;
    std::vector<float> draws;
    S expect;
    BuffKiPurpose purpose = BuffKiPurpose::Idle;  // checked when expect is Buff
};

// Shared by the two tables that call a choice of Idle directly. Arrange sets the inputs and queues
// the draws, the test makes the one call, and Check compares the state reached.
class AIDecisions : public ai_arena::AIArena {
protected:
    // Fresh has to come first, because the lines after it set inputs on the arena it prepares. The
    // draws go in last, so nothing done during the set-up can use them up.
    void Arrange(const DecisionCase& c) {
        Fresh(1, c.ki);
        ai->inputAlertDistance = c.zone;
        ai->inputCanTransform = c.canTransform;
        // The gates look at two separate inputs: skill 2 has a state, with charging and fired told
        // apart, and skill 3 has a plain flag. Both are written for each case, so None also clears
        // them.
        p1->inputSkill2State = c.player == Busy::Skill2Charging ? Skill2State::BUFF
                               : c.player == Busy::Skill2Fired  ? Skill2State::LAUNCH
                                                                : Skill2State::NONE;
        p1->inputSkill3 = c.player == Busy::Skill3;
        // Each call adds to the values already waiting, so the loop queues the row's draws in
        // their written order.
        for (float v : c.draws) ae::Random::ForceValues({v});
    }
    void Check(const DecisionCase& c) {
        EXPECT_EQ(Now(), Name(c.expect));
        // The purpose is compared only for a charge. For any other result the field plays no part
        // in the decision, and a row leaves its expected purpose at the default.
        if (c.expect == S::Buff) {
            EXPECT_EQ(ai->stateAIBuff->purpose, c.purpose);
        }
    }
};

// Row 1 (Normal): transformChange 0.35. The draws after the decision feed the entry of the state
// it picks (a charge draws its target, a guard its length, a re-entered Idle its charging roll).
TEST_F(AIDecisions, InitiativeByZone) {
    const BuffKiPurpose T = BuffKiPurpose::Transform, K1 = BuffKiPurpose::Skill1, K2 = BuffKiPurpose::Skill2,
                        K3 = BuffKiPurpose::Skill3, KI = BuffKiPurpose::Idle;
    // Rows sit on both sides of the bounds. Far away the first draw transforms below 0.35 and the
    // second picks: below 0.5 move, below 0.7 skill 1, below 0.85 skill 2, else skill 3. The
    // warning zone transforms below 0.3 and attacks below 0.55, then shares the skill bounds.
    // Danger guards below 0.45, attacks below 0.85 and otherwise stays. The Ki needed is 20, 100
    // and 180 for the skills and 200 to transform: 19 Ki with a draw of 0.69 therefore charges for
    // skill 1.
    const DecisionCase cases[] = {
        // far
        {"far: transform with full Ki", 0, 200, true, Busy::None, {0.2f}, S::Transform},
        {"far: charge to transform", 0, 199, true, Busy::None, {0.2f, 0.5f}, S::Buff, T},
        {"far: on the transform chance is no transform", 0, 200, true, Busy::None, {0.35f, 0.1f}, S::Move},
        {"far: a fighter that cannot transform still draws twice", 0, 200, false, Busy::None, {0.0f, 0.49f}, S::Move},
        {"far: skill 1", 0, 20, false, Busy::None, {0.9f, 0.5f, 0.0f}, S::Skill1},
        {"far: skill 1 without Ki charges", 0, 19, false, Busy::None, {0.9f, 0.69f, 0.5f}, S::Buff, K1},
        {"far: skill 1 at a busy player stays", 0, 100, false, Busy::Skill3, {0.9f, 0.6f}, S::Idle},
        {"far: skill 2", 0, 100, false, Busy::None, {0.9f, 0.7f}, S::Skill2},
        {"far: skill 2 without Ki charges", 0, 99, false, Busy::None, {0.9f, 0.84f, 0.5f}, S::Buff, K2},
        {"far: skill 2 at a fired skill 2 stays", 0, 100, false, Busy::Skill2Fired, {0.9f, 0.8f}, S::Idle},
        {"far: skill 3", 0, 180, false, Busy::None, {0.9f, 0.85f}, S::Skill3},
        {"far: skill 3 without Ki charges", 0, 179, false, Busy::None, {0.9f, 1.0f, 0.5f}, S::Buff, K3},
        {"far: skill 3 at a charging player stays", 0, 180, false, Busy::Skill2Charging, {0.9f, 0.9f}, S::Idle},
        // warning
        {"warning: transform below the chance less 0.05", 1, 200, true, Busy::None, {0.29f}, S::Transform},
        {"warning: 0.3 is past it", 1, 200, true, Busy::None, {0.3f, 0.0f}, S::Attack},
        {"warning: transform at a busy player re-enters Idle", 1, 200, true, Busy::Skill3, {0.1f, 0.9f}, S::Idle},
        {"warning: the re-entry may charge", 1, 200, true, Busy::Skill3, {0.1f, 0.24f, 0.5f}, S::Buff, KI},
        {"warning: charge to transform", 1, 100, true, Busy::None, {0.1f, 0.5f}, S::Buff, T},
        {"warning: attack", 1, 100, false, Busy::None, {0.9f, 0.54f}, S::Attack},
        {"warning: attack at a busy player stays", 1, 100, false, Busy::Skill2Fired, {0.9f, 0.2f}, S::Idle},
        {"warning: skill 1", 1, 100, false, Busy::None, {0.9f, 0.55f, 0.0f}, S::Skill1},
        {"warning: skill 1 at a busy player charges", 1, 100, false, Busy::Skill3, {0.9f, 0.6f, 0.5f}, S::Buff, K1},
        {"warning: skill 2", 1, 100, false, Busy::None, {0.9f, 0.7f}, S::Skill2},
        {"warning: skill 2 at a busy player re-enters Idle", 1, 100, false, Busy::Skill3, {0.9f, 0.8f, 0.9f}, S::Idle},
        {"warning: skill 2 without Ki charges", 1, 10, false, Busy::None, {0.9f, 0.8f, 0.5f}, S::Buff, K2},
        {"warning: skill 3", 1, 180, false, Busy::None, {0.9f, 0.85f}, S::Skill3},
        {"warning: skill 3 without Ki charges", 1, 100, false, Busy::None, {0.9f, 0.99f, 0.5f}, S::Buff, K3},
        // danger: one draw
        {"danger: guard", 2, 100, false, Busy::None, {0.44f, 0.5f}, S::IdleDefense},
        {"danger: attack", 2, 100, false, Busy::None, {0.45f}, S::Attack},
        {"danger: attack at a busy player stays", 2, 100, false, Busy::Skill3, {0.6f}, S::Idle},
        {"danger: otherwise stays", 2, 100, true, Busy::None, {0.85f}, S::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(c);
        // Called directly, without running frames, so the initiative timer has no say and no zone
        // reaction can take a draw first.
        ai->stateAIIdle->ComputePositiveOutput();
        Check(c);
    }
}

TEST_F(AIDecisions, BeginChoiceIgnoresGates) {
    // A single draw decides: below 0.35 charge to transform, below 0.45 dash, then move or skill
    // 2, and from 0.8 on stay. The dash is the one choice here that looks at Ki: with a draw of
    // 0.44, 40 Ki dashes and 39 moves instead. Skill 2 starts even with 0 Ki and the player in
    // skill 3, where the initiative table would refuse it.
    const DecisionCase cases[] = {
        {"charge to transform, whether or not the hero can", 0, 100, false, Busy::None, {0.34f, 0.5f}, S::Buff,
         BuffKiPurpose::Transform},
        {"dash with Ki", 0, 40, false, Busy::None, {0.44f}, S::Flash},
        {"no Ki for the dash: move", 0, 39, false, Busy::None, {0.44f}, S::Move},
        {"move", 0, 100, false, Busy::None, {0.45f}, S::Move},
        {"skill 2 without Ki or a free player", 0, 0, false, Busy::Skill3, {0.79f}, S::Skill2},
        {"stays", 0, 100, false, Busy::None, {0.8f}, S::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(c);
        ai->stateAIIdle->ComputeBeginOutput();
        Check(c);
    }
}

TEST_F(AIDecisions, OnlyTheFirstEntryChoosesAndEveryOtherLaterEntryMayCharge) {
    Fresh();
    ai->inputAlertDistance = 0;
    // The start-up is run step by step here, so that the first entry into Idle happens inside
    // PlayGame with the begin choice still to be made. The 0.9 must be queued before PlayGame,
    // which reads it.
    ai->InitNormalStateAIMachine();
    ai->aiHeroLvl = &Row(1);
    ai->ReadyToPlay();
    ae::Random::ForceValues({0.9f});  // begin: stays
    ai->PlayGame();
    EXPECT_EQ(Now(), "Idle");
    // Second entry: the charging roll, far away below 0.3.
    ae::Random::ForceValues({0.29f, 0.5f});
    // Entering Idle again ends in Buff within the same call: 0.29 passes the roll and 0.5 then
    // feeds the charge's target.
    Go(S::Idle);
    EXPECT_EQ(Now(), "Buff");
    EXPECT_EQ(ai->stateAIBuff->purpose, BuffKiPurpose::Idle);
    // Third entry draws nothing: the forced 0 waits for the fourth.
    ae::Random::ForceValues({0.0f});
    // If this entry did roll, it would take the waiting 0 and charge, and the check for Idle would
    // fail. The next entry finds that same 0 first in the queue and charges with it.
    Go(S::Idle);
    EXPECT_EQ(Now(), "Idle");
    ae::Random::ForceValues({0.5f});  // the charge's target
    Go(S::Idle);
    EXPECT_EQ(Now(), "Buff");

    // One charging roll on entry to Idle. The bound is 0.3 far away and 0.25 in the warning zone,
    // while in the danger zone even a draw of 0 starts no charge.
    struct ZoneRoll {
        int zone;
        float r;
        bool charges;
    } rolls[] = {{0, 0.3f, false}, {1, 0.24f, true}, {1, 0.25f, false}, {2, 0.0f, false}};
    for (const auto& z : rolls) {
        SCOPED_TRACE(z.zone);
        // A roll that does not charge leaves its 0.5 unread. The next pass therefore depends on
        // Fresh starting with no old draws: a leftover 0.5 would be read in place of 0.24 and the
        // expected charge would not come.
        Fresh();
        ai->inputAlertDistance = z.zone;
        ae::Random::ForceValues({z.r, 0.5f});
        Go(S::Idle);
        EXPECT_EQ(Now(), z.charges ? "Buff" : "Idle");
    }
}

TEST_F(AIDecisions, TrainingPartnerNeverDecides) {
    Fresh();
    ai->training = true;
    ai->stateAIIdle->begin = true;
    // Zeros fall below the chances tested elsewhere in these tables, so a decision that did read
    // one would act and leave Idle.
    ae::Random::ForceValues({0.0f, 0.0f, 0.0f, 0.0f});
    Go(S::Idle);  // no begin choice
    PlayerAt(4);  // danger zone, where every reaction would move
    ai->inputTargetSkill1 = true;
    Frames(120);
    EXPECT_EQ(Now(), "Idle");
    // The flag and the notice are both still set, which shows that the decisions were skipped
    // before they used up their inputs, not merely that they chose to stay.
    EXPECT_TRUE(ai->stateAIIdle->begin);
    EXPECT_TRUE(ai->inputTargetSkill1);
    // Hits are still taken.
    Pending(10);
    Frames(1);
    EXPECT_EQ(Now(), "Hit");
}

struct SkillNoticeCase {
    const char* name;
    bool s1, s2, s3;
    float r;
    bool defends;
    float defenseTime;        // when it defends
    bool left1, left2, left3;  // notices left when it does not
};

// Row 1: defenseSkill1Change 0.25, defenseSkill2Change 0.2, defenseSkill3Change 0.175.
TEST_F(AIDecisions, SkillNoticesCanRaiseTheGuard) {
    // Each chance is tried just below and at or near its bound, and a draw equal to the chance
    // fails. In the mixed row skills 1 and 3 are both noticed: 0.2 is under skill 1's 0.25 but
    // over skill 3's 0.175, so the guard shows which chance was used, while its 2.75 s is skill
    // 3's length.
    const SkillNoticeCase cases[] = {
        {"skill 1 defended", true, false, false, 0.24f, true, 2.0f, false, false, false},
        {"skill 1 let through: its notice goes", true, false, false, 0.25f, false, 0, false, false, false},
        {"skill 2 defended", false, true, false, 0.19f, true, 2.5f, false, false, false},
        {"skill 3 defended", false, false, true, 0.17f, true, 2.75f, false, false, false},
        {"skill 3 let through", false, false, true, 0.175f, false, 0, false, false, false},
        {"the first notice picks the chance; the last sets the length", true, false, true, 0.2f, true, 2.75f, false,
         false, false},
        {"only the first notice goes", true, true, true, 0.3f, false, 0, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ai->inputTargetSkill1 = c.s1;
        ai->inputTargetSkill2 = c.s2;
        ai->inputTargetSkill3 = c.s3;
        ae::Random::ForceValues({c.r});
        ai->stateAIIdle->ComputeNegativeOutput();
        if (c.defends) {
            EXPECT_EQ(Now(), "Defense");
            EXPECT_FLOAT_EQ(ai->stateAIDefense->defenseTime, c.defenseTime);
            EXPECT_TRUE(ai->inputDefense);
            // Entering the guard clears all three notices. A failed roll clears just the one it
            // was made for, so the other two can still be answered by later calls.
            EXPECT_FALSE(ai->inputTargetSkill1 || ai->inputTargetSkill2 || ai->inputTargetSkill3);
        } else {
            EXPECT_EQ(Now(), "Idle");
            EXPECT_EQ(ai->inputTargetSkill1, c.left1);
            EXPECT_EQ(ai->inputTargetSkill2, c.left2);
            EXPECT_EQ(ai->inputTargetSkill3, c.left3);
        }
    }
    // No notice: no draw.
    Fresh();
    // Were the first call to draw without a notice, it would use up this 0, and the second call
    // would be left with an unforced value that might not defend.
    ae::Random::ForceValues({0.0f});
    ai->stateAIIdle->ComputeNegativeOutput();
    ai->inputTargetSkill1 = true;
    ai->stateAIIdle->ComputeNegativeOutput();  // the 0 is drawn here
    EXPECT_EQ(Now(), "Defense");
}

// A tuning row whose times fall between frames, so the frame of each roll is exact.
EntityAIHeroLevel ReactionRow() {
    // The times are changed on a copy, so Row(1) keeps its own for the other tests.
    EntityAIHeroLevel r = Row(1);
    // At sixty frames a second, 18 frames make 0.3 s and 19 make about 0.317 s, so 0.31 is first
    // passed on frame 19. In the same way 0.62 is passed on frame 38, and the second window rolls
    // 19 frames later, on frame 57.
    r.warningResponseTime = 0.31f;  // rolls on frame 19
    r.warningCooldown = 0.62f;      // resets on frame 38
    r.dangerousResponseTime = 0.31f;
    r.dangerousCooldown = 0.62f;
    return r;
}

struct ZoneReactionCase {
    const char* name;
    bool inBuff;
    float distance;  // row 1: warning above 6, up to 13
    float ki;
    std::vector<float> draws;
    S expect;
    int frame;  // the frame of the change; 0: none within 70 frames
};

TEST_F(AIDecisions, ZoneReactionsRollOncePerCooldownWindow) {
    // Idle in the warning zone dashes below 0.1 and moves at 0.2, while 0.3 does nothing. In
    // danger it moves below 0.35, guards below 0.65 and otherwise stays. A charge in the warning
    // zone dashes below 0.15. The dash needs Ki, so a draw of 0 with 30 Ki becomes a move.
    const ZoneReactionCase cases[] = {
        {"idle, warning: dash below 0.1", false, 9, 100, {0.09f}, S::Flash, 19},
        {"idle, warning: 0.1 moves", false, 9, 100, {0.1f}, S::Move, 19},
        {"idle, warning: no Ki for the dash", false, 9, 30, {0.0f}, S::Move, 19},
        {"idle, warning: a failed roll waits for the next window", false, 9, 100, {0.3f, 0.2f}, S::Move, 57},
        {"idle, danger: move", false, 4, 100, {0.34f}, S::Move, 19},
        {"idle, danger: guard", false, 4, 100, {0.35f, 0.5f}, S::IdleDefense, 19},
        {"idle, danger: stays, then moves next window", false, 4, 100, {0.65f, 0.0f}, S::Move, 57},
        {"buff, warning: dash below 0.15", true, 9, 100, {0.14f}, S::Flash, 19},
        {"buff, warning: 0.15 moves", true, 9, 100, {0.15f}, S::Move, 19},
        {"buff, danger: otherwise back to Idle", true, 4, 100, {0.65f}, S::Idle, 19},
        {"no reaction far away", false, 14, 100, {0.0f}, S::Idle, 0},
    };
    // The AI is handed this row's address, so the copy is made outside the loop and stays alive
    // through the frames of each pass.
    const EntityAIHeroLevel row = ReactionRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(1, c.ki);
        ai->aiHeroLvl = &row;
        ai->ReadyToPlay();
        ai->stateAIIdle->idleTime = 100;  // no initiative in the way
        PlayerAt(c.distance);
        // Entering Buff takes one draw for its target whatever the purpose, so the 0.5 is queued
        // before Go and the row's own draws after it. Otherwise the entry would eat the first
        // reaction roll.
        if (c.inBuff) {
            ai->stateAIBuff->purpose = BuffKiPurpose::Transform;
            ai->ResetKi(c.ki, 200);
            ae::Random::ForceValues({0.5f});
            Go(S::Buff);
            // Set after Go, because entering the state works out its own target and would
            // overwrite an earlier value. With Ki held to 200, 1000 cannot be reached, and only
            // the zone can end the charge.
            ai->stateAIBuff->kiPurpose = 1000;  // never reached here
        }
        for (float v : c.draws) ae::Random::ForceValues({v});
        S from = c.inBuff ? S::Buff : S::Idle;
        // 70 frames take in the second roll on frame 57 but end before the second window resets on
        // frame 76, so a row needs two draws at most.
        int n = FramesIn(from, 70);
        if (c.frame == 0) {
            EXPECT_EQ(n, 70);
            EXPECT_EQ(Now(), Name(from));
        } else {
            EXPECT_EQ(n, c.frame);
            EXPECT_EQ(Now(), Name(c.expect));
        }
    }
}

TEST_F(AIDecisions, IdleRunsItsThreeDecisionsEvenAfterAChange) {
    Fresh();
    ai->inputAlertDistance = 2;
    // Both timers are put far past their limits, so one update finds the notice, the danger
    // reaction and the initiative all due together.
    ai->stateAIIdle->idleTimer = 10;  // initiative due
    ai->stateAIIdle->dangerousTimer = 10;  // danger reaction due
    ai->inputTargetSkill1 = true;
    // Notice: guard (Defense). Danger: 0.5 guard stance (Idle_Defense, its length 0.5). Initiative
    // in the danger zone: 0.5 attack.
    ae::Random::ForceValues({0.0f, 0.5f, 0.5f, 0.5f});
    // The three run in that order and each changes the state in turn: 0 is under the guard chance,
    // 0.5 lies in the danger reaction's guard range of 0.35 to 0.65, and the last 0.5 lies in the
    // initiative's attack range of 0.45 to 0.85. Stopping after the first change would leave the
    // AI in Defense.
    ai->stateAIIdle->LogicUpdate();
    EXPECT_EQ(Now(), "Attack");
    EXPECT_FALSE(ai->inputDefense);  // Defense was entered and left
    // The reset timer shows that the initiative itself ran, and that the attack did not come from
    // one of the reactions.
    EXPECT_FLOAT_EQ(ai->stateAIIdle->idleTimer, 0);
}

TEST_F(AIDecisions, IdleTakesHitsFirstAndWaitsWhileThePlayerTransforms) {
    Fresh();
    Pending(30);
    ai->stateAIIdle->LogicUpdate();
    EXPECT_EQ(Now(), "Hit");
    EXPECT_FLOAT_EQ(ai->hp(), 970);

    Fresh();
    ai->inputAlertDistance = 2;
    ai->inputTargetTransform = true;
    ai->inputTargetSkill1 = true;
    ai->stateAIIdle->idleTimer = 10;
    ai->stateAIIdle->dangerousTimer = 10;
    // Everything is due and the waiting 0 would raise the guard, so staying in Idle with the
    // notice still set shows that the update stopped before any decision.
    ae::Random::ForceValues({0.0f});
    ai->stateAIIdle->LogicUpdate();
    EXPECT_EQ(Now(), "Idle");
    EXPECT_TRUE(ai->inputTargetSkill1);
}

struct BuffTargetCase {
    const char* name;
    BuffKiPurpose purpose;
    float ki;
    float r;
    float target;
};

TEST_F(AIDecisions, ChargeTargets) {
    using P = BuffKiPurpose;
    // An idle charge aims at Ki + 5 + 40 times the draw: 100 + 5 + 20 = 125, while 190 + 45 is cut
    // to 200. The high-draw rows fit the present Ki plus the skill's need: 50 + 100 = 150 for
    // skill 2, and 100 + 180 = 280 cut to 200 for skill 3. In the low-draw rows the targets are
    // 40, 105 and 190, each just enough for the skill with some to spare.
    const BuffTargetCase cases[] = {
        {"idle: 5 plus up to 40", P::Idle, 100, 0.5f, 125},
        {"idle: capped at full", P::Idle, 190, 1.0f, 200},
        {"transform: full", P::Transform, 50, 0.1f, 200},
        {"skill 1 with Ki", P::Skill1, 20, 0.1f, 30},
        {"skill 1 without, low draw", P::Skill1, 19, 0.49f, 40},
        {"skill 1 without, high draw", P::Skill1, 10, 0.5f, 30},
        {"skill 2 with Ki", P::Skill2, 120, 0.1f, 150},
        {"skill 2 without, low draw", P::Skill2, 50, 0.3f, 105},
        {"skill 2 without, high draw", P::Skill2, 50, 0.6f, 150},
        {"skill 3 with Ki, capped", P::Skill3, 180, 0.1f, 200},
        {"skill 3 without, low draw", P::Skill3, 100, 0.2f, 190},
        {"skill 3 without, high draw, capped", P::Skill3, 100, 0.7f, 200},
        {"skill 3 without, high draw", P::Skill3, 10, 0.7f, 190},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(1, c.ki);
        ai->stateAIBuff->purpose = c.purpose;
        ae::Random::ForceValues({c.r});
        Go(S::Buff);
        EXPECT_EQ(Now(), "Buff");
        EXPECT_FLOAT_EQ(ai->stateAIBuff->kiPurpose, c.target);
        EXPECT_FLOAT_EQ(ai->kiTime, ai->buffKiTime);
    }
}

struct BuffEndCase {
    const char* name;
    BuffKiPurpose purpose;
    // Used both as the starting Ki and as the target, so the charge is complete at once.
    float ki;
    Busy player;
    std::vector<float> draws;
    S expect;
};

TEST_F(AIDecisions, ReachingTheChargeTarget) {
    using P = BuffKiPurpose;
    // An idle charge returns to Idle at 0.65, dashes at 0.66 if it has 40 Ki, and moves at 0.75.
    // The other purposes go to the action they charged for, or to Idle when the player is busy.
    // The 0.9 in those rows feeds Idle's entry roll: a low value there would start a new charge
    // and hide the result.
    const BuffEndCase cases[] = {
        {"idle: back to Idle", P::Idle, 100, Busy::None, {0.65f, 0.9f}, S::Idle},
        {"idle: dash", P::Idle, 100, Busy::None, {0.66f}, S::Flash},
        {"idle: no Ki for the dash", P::Idle, 39, Busy::None, {0.7f}, S::Move},
        {"idle: move", P::Idle, 100, Busy::None, {0.75f}, S::Move},
        {"transform", P::Transform, 200, Busy::None, {}, S::Transform},
        {"transform at a charging player", P::Transform, 200, Busy::Skill2Charging, {0.9f}, S::Idle},
        {"skill 1", P::Skill1, 30, Busy::None, {0.0f}, S::Skill1},
        {"skill 1 at a busy player", P::Skill1, 30, Busy::Skill3, {0.9f}, S::Idle},
        {"skill 2", P::Skill2, 130, Busy::None, {}, S::Skill2},
        {"skill 2 at a fired skill 2", P::Skill2, 130, Busy::Skill2Fired, {0.9f}, S::Idle},
        {"skill 3", P::Skill3, 190, Busy::None, {}, S::Skill3},
        {"skill 3 at a charging player", P::Skill3, 190, Busy::Skill2Charging, {0.9f}, S::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(1, c.ki);
        ai->inputAlertDistance = 0;
        ai->inputCanTransform = true;
        ai->stateAIBuff->purpose = c.purpose;
        ae::Random::ForceValues({0.5f});
        Go(S::Buff);
        // Must follow Go, which sets the target from the draw. Lowering it to the present Ki makes
        // the next update find the charge finished.
        ai->stateAIBuff->kiPurpose = c.ki;  // reached
        p1->inputSkill2State = c.player == Busy::Skill2Charging ? Skill2State::BUFF
                               : c.player == Busy::Skill2Fired  ? Skill2State::LAUNCH
                                                                : Skill2State::NONE;
        p1->inputSkill3 = c.player == Busy::Skill3;
        // Queued after the entry has taken its 0.5, so the first value here belongs to the
        // follow-up.
        for (float v : c.draws) ae::Random::ForceValues({v});
        ai->stateAIBuff->LogicUpdate();
        EXPECT_EQ(Now(), Name(c.expect));
    }
}

TEST_F(AIDecisions, ChargingGainsAPointEveryIntervalAndStopsForHits) {
    Fresh(1, 100);
    ai->stateAIBuff->purpose = BuffKiPurpose::Transform;
    ae::Random::ForceValues({0.5f});
    Go(S::Buff);
    // Two frames last about 0.033 s, the first whole number of frames past 0.03 s, so 20 frames
    // give 10 points and 100 becomes 110.
    Frames(20);  // 0.03 s a point, one at most a frame: every second frame
    EXPECT_FLOAT_EQ(ai->currentKi(), 110);
    EXPECT_NEAR(ai->stateAIBuff->buffTimer, 20 * kFrame, 1e-4f);
    // A charge gives no protection: the full 40 comes off 1000.
    Pending(40);
    Frames(1);
    EXPECT_EQ(Now(), "Hit");
    EXPECT_FLOAT_EQ(ai->hp(), 960);
}

TEST_F(AIDecisions, DefenseBlocksAndMayCounterTheEndOfACombo) {
    // The block: a tenth of the damage, the slot emptied.
    Fresh();
    Go(S::Defense);
    Pending(100, AttackType::Attack);
    ai->stateAIDefense->LogicUpdate();
    EXPECT_FLOAT_EQ(ai->hp(), 990);
    EXPECT_FALSE(ai->inputHit->pending());
    EXPECT_EQ(Now(), "Defense");

    // The time running out with a hit arriving: Idle, and the hit is still blocked.
    Fresh();
    Go(S::Defense);
    // One frame more passes the guard's length, so the same update both leaves Defense and meets
    // the hit.
    ai->stateAIDefense->defenseTimer = 1.999f;
    Pending(100);
    ae::Random::ForceValues({0.9f});  // Idle's entry roll
    ai->stateAIDefense->LogicUpdate();
    EXPECT_EQ(Now(), "Idle");
    // 990 and not 900: the block is still applied in the update that has already gone to Idle.
    // Applying it only while the state is Defense would let the hit through in full.
    EXPECT_FLOAT_EQ(ai->hp(), 990);
    EXPECT_FALSE(ai->inputDefense);

    struct Counter {
        const char* name;
        float r;
        Busy player;
        S expect;
    } counters[] = {
        {"counter-attack", 0.74f, Busy::None, S::Attack},
        {"no counter at 0.75", 0.75f, Busy::None, S::Defense},
        {"no counter at a busy player", 0.0f, Busy::Skill3, S::Defense},
    };
    for (const auto& c : counters) {
        SCOPED_TRACE(c.name);
        Fresh();
        Go(S::Defense);
        p1->inputSkill3 = c.player == Busy::Skill3;
        ai->inputTargetEndCombo = true;
        ae::Random::ForceValues({c.r});
        ai->stateAIDefense->LogicUpdate();
        EXPECT_EQ(Now(), Name(c.expect));
        // The notice is used up whether or not a counter follows, so one combo's end gives one
        // chance.
        EXPECT_FALSE(ai->inputTargetEndCombo);
    }
}

TEST_F(AIDecisions, DefenseLastsByTheThreat) {
    Fresh();
    // The notice has to be set before Go, since the guard takes its length from it on entry.
    ai->inputTargetSkill3 = true;
    Go(S::Defense);
    EXPECT_FLOAT_EQ(ai->stateAIDefense->defenseTime, 2.75f);
    ae::Random::ForceValues({0.9f});
    int n = FramesIn(S::Defense);
    // 2.75 s is exactly 165 frames, where rounding can move the end by one frame, hence the
    // tolerance of a frame and a half.
    EXPECT_NEAR(n * kFrame, 2.75f, 1.5f * kFrame);
    EXPECT_EQ(Now(), "Idle");
}

struct GuardHitCase {
    const char* name;
    float r;
    Busy player;
    S expect;
    float hp;  // after the update
    bool stillPending;
};

// Row 1: hitAttackChange 0.35, hitDefenseChange 0.65.
TEST_F(AIDecisions, GuardStanceAnswersAHit) {
    // One draw against two rising bounds: below 0.35 the hit is blocked and answered, from there
    // to below 0.65 it is passed on to Defense, and from 0.65 it lands. Blocked, 100 damage costs
    // 10; landed, it costs all 100. A busy player stops the counter but not the block.
    const GuardHitCase cases[] = {
        {"block and strike back", 0.34f, Busy::None, S::Attack, 990, false},
        {"block; a busy player is not attacked", 0.0f, Busy::Skill3, S::IdleDefense, 990, false},
        {"to Defense, the hit waits for it", 0.35f, Busy::None, S::Defense, 1000, true},
        {"the hit lands", 0.65f, Busy::None, S::Hit, 900, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Keeps the player close, because the stance ends by itself when the player is far away.
        ai->inputAlertDistance = 2;
        ae::Random::ForceValues({0.5f});
        Go(S::IdleDefense);
        p1->inputSkill3 = c.player == Busy::Skill3;
        Pending(100);
        ae::Random::ForceValues({c.r});
        // When the hit is passed on, this update must leave both hp and the pending hit untouched.
        // Blocking here as well as in Defense would charge for it twice.
        ai->stateAIIdleDefense->LogicUpdate();
        EXPECT_EQ(Now(), Name(c.expect));
        EXPECT_FLOAT_EQ(ai->hp(), c.hp);
        EXPECT_EQ(ai->inputHit->pending(), c.stillPending);
        if (c.expect == S::Defense) {
            // It blocks the waiting hit on its first update.
            ai->stateAIDefense->LogicUpdate();
            EXPECT_FLOAT_EQ(ai->hp(), 990);
            EXPECT_FALSE(ai->inputHit->pending());
        }
    }
}

TEST_F(AIDecisions, GuardStanceEndsOnItsOwnOrFarAway) {
    struct End {
        const char* name;
        float lengthDraw;
        float endDraw;
        S expect;
        // 0.815 s is 48.9 frames, so the stance ends on frame 49. 2.3 s is 138 frames and the
        // change shows on frame 139.
        int frame;
    } ends[] = {
        {"0.815 s, then moves", 0.01f, 0.34f, S::Move, 49},
        {"2.3 s at most, then idles", 1.0f, 0.35f, S::Idle, 139},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        Fresh();
        PlayerAt(4);
        Frames(1);
        ae::Random::ForceValues({e.lengthDraw});
        Go(S::IdleDefense);
        EXPECT_FLOAT_EQ(ai->stateAIIdleDefense->EndTime(), 0.8f + 1.5f * e.lengthDraw);
        // Queued after the entry has read the length. The first value decides the end, moving
        // below 0.35, and the 0.9 is there for a roll by the state that follows.
        ae::Random::ForceValues({e.endDraw, 0.9f});
        EXPECT_EQ(FramesIn(S::IdleDefense), e.frame);
        EXPECT_EQ(Now(), Name(e.expect));
    }
    Fresh();
    PlayerAt(14);
    Frames(1);
    ae::Random::ForceValues({0.5f});
    Go(S::IdleDefense);
    ae::Random::ForceValues({0.9f});
    // The length drawn is 0.8 + 0.75 = 1.55 s, so leaving after one frame is due to the distance:
    // 14 lies beyond the warning zone's limit of 13.
    EXPECT_EQ(FramesIn(S::IdleDefense), 1);
    EXPECT_EQ(Now(), "Idle");
}

}  // namespace
