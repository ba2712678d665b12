// The player's fighter after its charged skill ends early, at a knock-out and once the fight is
// over for it: the phase of an interrupted skill is cleared, and nothing that ends a dash, a skill,
// a hit or the transformation brings a fighter out of its win or lost state.
#include <functional>

#include "player_arena.h"

using namespace player_arena;

namespace {

// Brings the fighter into an action with taps and pending hits, cuts that action short, then
// checks the state and the flags left behind. Input and hits take effect as frames are stepped,
// while knock-outs and ending calls are also made directly on the player. Several tests run their
// cases one after another on the same fighter, so they either reset it or build on what the case
// before left. The last test sets up a new arena for each case.
class PlayerEnd : public PlayerArena {
public:
    // The condition is tested before each frame, so 0 means it already held. A result equal to max
    // means it did not hold at any test up to the last frame.
    int FramesUntil(std::function<bool()> cond, int max) {
        int n = 0;
        while (!cond() && n < max) {
            Step();
            ++n;
        }
        return n;
    }
    // Ki is filled first so that the skill's cost cannot refuse it. A failed ASSERT returns from
    // this helper only, before the phase is written, and the calling test runs on.
    void StartSkill2(Skill2State phase) {
        player->ResetKi(200, 200);
        Tap("BtnSkill2");
        Step();
        ASSERT_EQ(Now(), S::Skill2);
        player->inputSkill2State = phase;  // as a hero's charge routine writes it
    }
};

// ---- the charged skill ended early

TEST_F(PlayerEnd, ChargedSkillEndedEarlyClearsItsPhase) {
    struct Case {
        const char* name;
        Skill2State phase;
        std::function<void(PlayerEnd&)> end;
        S expect;
        Skill2State expectPhase;
    };
    const Case cases[] = {
        {"a hit during the charge", Skill2State::BUFF, [](PlayerEnd& t) { t.PendingHit(); }, S::Hit,
         Skill2State::NONE},
        {"the opponent transforming, seen by the state", Skill2State::BUFF,
         [](PlayerEnd& t) { t.player->inputTargetTransform = true; }, S::Idle, Skill2State::NONE},
        {"the opponent starts transforming while charging", Skill2State::BUFF,
         [](PlayerEnd& t) { t.player->OnTargetLaunchTransform(); }, S::Idle, Skill2State::NONE},
        {"the opponent starts transforming after the launch", Skill2State::LAUNCH,
         [](PlayerEnd& t) { t.player->OnTargetLaunchTransform(); }, S::Idle, Skill2State::NONE},
        // Not early: the skill object's completion clears the phase later.
        {"the skill's own end", Skill2State::LAUNCH, [](PlayerEnd& t) { t.player->EndSkill2(); }, S::Idle,
         Skill2State::LAUNCH},
        {"a hit after the launch is lost", Skill2State::LAUNCH, [](PlayerEnd& t) { t.PendingHit(); }, S::Skill2,
         Skill2State::LAUNCH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fighter. The transformation flag that some of them raise would end
        // the next skill at once, so it is lowered before idle is forced.
        player->OnTargetEndTransform();
        player->inputTargetTransform = false;
        player->stateMachine->ChangeState(player->stateIdle.get());
        Step(30);  // a knock-back of the case before ends
        ASSERT_EQ(Now(), S::Idle);
        StartSkill2(c.phase);
        c.end(*this);
        Step();
        EXPECT_EQ(Name(Now()), std::string(Name(c.expect)));
        EXPECT_EQ(player->inputSkill2State, c.expectPhase);
        // A hit lost after the launch leaves the skill running, so these two flags are checked
        // only where the skill has ended.
        if (c.expect != S::Skill2) {
            EXPECT_FALSE(player->inputLaunchSkill);
            EXPECT_FALSE(p2->inputTargetSkill2);
        }
    }
}

TEST_F(PlayerEnd, CancelledChargeDoesNotEndALaterState) {
    StartSkill2(Skill2State::BUFF);
    PendingHit();
    Step();
    ASSERT_EQ(Now(), S::Hit);
    FramesUntil([&] { return Now() == S::Idle; }, 60);
    Stick({1, 0});
    Step(120);  // well past the uninterrupted skill's end
    EXPECT_EQ(Now(), S::Move);
}

// ---- knock-out

struct CountingOpponent : InputControllerV3 {
    // Win only counts here, so a second report would show as 2.
    int wins = 0;
    void Win() override { ++wins; }
};

TEST_F(PlayerEnd, KnockOutAtZeroOrBelowIsReportedOnceAndHpIsNotClamped) {
    auto* opp = ae::GameObject::Create("Counter")->AddComponent<CountingOpponent>();
    player->targetInputCtrl = opp;
    struct Case {
        float damage;
        float expectHp;
        bool out;
    } cases[] = {{999.5f, 0.5f, false}, {0.5f, 0, true}, {500, -500, true}};
    for (const auto& c : cases) {
        // Damage adds up over the rows: 1000 - 999.5 leaves 0.5 and the fighter stands, 0.5 more
        // gives exactly 0 and the knock-out, and 500 more gives -500 without a second report.
        player->AddHp(-c.damage);
        EXPECT_FLOAT_EQ(player->hp(), c.expectHp);
        EXPECT_EQ(Now() == S::Lost, c.out) << c.damage;
    }
    EXPECT_EQ(opp->wins, 1);
    EXPECT_FALSE(player->ready);
    EXPECT_FALSE(player->stateMachine->ready);
    EXPECT_FALSE(gp->isGameReady);
}

TEST_F(PlayerEnd, LethalHitEndsInTheLostStateAndTheOpponentWins) {
    PendingHit(2500);
    Step();
    EXPECT_EQ(Now(), S::Lost);
    EXPECT_FLOAT_EQ(player->hp(), -1500);
    EXPECT_EQ(p2->stateMachine->CurrentState(), p2->stateWin.get());
    Step(120);
    EXPECT_EQ(Now(), S::Lost);
}

TEST_F(PlayerEnd, BlockedHitThatKnocksOutEndsTheDefenseThere) {
    Hold("BtnDefense");
    Step();
    ASSERT_EQ(Now(), S::Defense);
    player->ResetHp(5, 1000);
    PendingHit(100);  // a tenth gets through
    // Letting go in the frame of the hit would normally lead to idle after the block. Here a tenth
    // of 100 takes 10 from the 5 points left, so the lost state must come first.
    Hold("BtnDefense", false);
    Step();
    EXPECT_FLOAT_EQ(player->hp(), -5);
    EXPECT_EQ(Now(), S::Lost);
    EXPECT_FALSE(player->inputDefense);
}

// ---- the fight is over: nothing brings the fighter back to idle

using EndCall = void (*)(InputPlayerCtrlV3&);
const std::pair<const char*, EndCall> kEndCalls[] = {
    {"EndFlash", [](InputPlayerCtrlV3& c) { c.EndFlash(); }},
    {"EndSkill2", [](InputPlayerCtrlV3& c) { c.EndSkill2(); }},
    {"EndSkill3", [](InputPlayerCtrlV3& c) { c.EndSkill3(); }},
    {"EndHit", [](InputPlayerCtrlV3& c) { c.EndHit(); }},
};

TEST_F(PlayerEnd, EndingCallsLeaveAWinnerWinning) {
    player->Win();
    ASSERT_EQ(Now(), S::Win);
    // The calls follow one another on the same winner, with ten frames after each so that a
    // slightly delayed change would show too.
    for (auto& [name, call] : kEndCalls) {
        call(*player);
        Step(10);
        EXPECT_EQ(Now(), S::Win) << name;
    }
}

TEST_F(PlayerEnd, EndingCallsLeaveALoserLying) {
    player->AddHp(-player->hp());
    ASSERT_EQ(Now(), S::Lost);
    for (auto& [name, call] : kEndCalls) {
        call(*player);
        Step(10);
        EXPECT_EQ(Now(), S::Lost) << name;
    }
}

TEST_F(PlayerEnd, ActionsStillRunningAtTheWinEndWithoutLeavingIt) {
    struct Case {
        const char* name;
        std::function<void(PlayerEnd&)> start;
        std::function<bool(PlayerEnd&)> winNow;  // the moment the opponent is knocked out
    };
    const Case cases[] = {
        {"a knock-back", [](PlayerEnd& t) { t.PendingHit(); },
         [](PlayerEnd& t) { return t.Now() == S::Hit; }},
        {"the wait after a knock-back",
         [](PlayerEnd& t) { t.PendingHit(); },
         [](PlayerEnd& t) { return t.player->hitTracker.running(); }},
        {"a charged skill", [](PlayerEnd& t) { t.StartSkill2(Skill2State::NONE); },
         [](PlayerEnd& t) { return t.Now() == S::Skill2; }},
        {"the ultimate",
         [](PlayerEnd& t) {
             t.player->ResetKi(200, 200);
             t.Tap("BtnSkill3");
         },
         [](PlayerEnd& t) { return t.Now() == S::Skill3; }},
        {"the transformation",
         [](PlayerEnd& t) {
             t.player->ResetKi(200, 200);
             t.player->inputCanTransform = true;
             t.Hold("BtnTransform");
         },
         [](PlayerEnd& t) { return t.Now() == S::Transformer; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Win leaves the state machine not ready, so each case needs a new arena. SetUp comes last
        // because the framework runs its own TearDown after the test.
        TearDown();
        SetUp();
        c.start(*this);
        // A result of 60 fails the case as never started. The charged skill gives 0, since
        // StartSkill2 has already run the frame that enters it.
        ASSERT_LT(FramesUntil([&] { return c.winNow(*this); }, 60), 60);
        Step(2);
        player->Win();
        Step(300);  // longer than any of them
        EXPECT_EQ(Name(Now()), std::string(Name(S::Win)));
        EXPECT_FALSE(player->stateMachine->ready);
    }
}

}  // namespace
