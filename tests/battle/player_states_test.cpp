// The player's state machine: which input or condition leads from each state to which.
#include <functional>
#include <vector>

#include "player_arena.h"

using namespace player_arena;

namespace {

// Checks the player's states in three ways. A table of cases puts the fighter into a state,
// applies controls for a single frame and compares the state that follows, so priorities and
// thresholds can be read row by row. Probe states count how often the machine enters and leaves
// them. Timed sequences then run many frames to pin down when swings, shots and knock-backs allow
// the next step. The fixture is declared ahead because the cases hold functions that take it,
// while the fixture itself is parameterised by the case type.
class PlayerTransitions;
using Setup = std::function<void(PlayerTransitions&)>;

struct TransitionCase {
    const char* name;
    S from;
    Setup arrange;  // before the fighter is put in `from`: places, Ki, the opponent's flags
    // At 60 frames a second, 9 frames are 0.15 s, so rows that wait 9 apply their controls in the
    // frame where a swing first gives way to other actions.
    int wait;       // frames spent in `from` before the controls
    Setup act;      // controls and hits of the frame under test
    S expect;
};

class PlayerTransitions : public PlayerArena, public ::testing::WithParamInterface<TransitionCase> {
public:
    void SetKi(float ki) {
        player->ResetKi(ki, 200);
        // Rows test thresholds one point apart, such as 199 against 200, so time already gathered
        // on the timer must not carry over into the frames that follow.
        player->kiTimer = 0;
    }
    InputPlayerCtrlV3* P() { return player; }
    arena::TestFighter* Opp() { return p2; }
    void PlaceBoth(ae::Vec2 a, ae::Vec2 b) {
        PlacePlayer(a);
        Place(p2, b);
    }
};

// Returns a function instead of acting at once, because the table is built before any fixture
// exists. The value is captured by copy and applied when the row runs.
Setup Ki(float ki) {
    return [ki](PlayerTransitions& t) { t.SetKi(ki); };
}
Setup CanTransform(float ki = 200) {
    return [ki](PlayerTransitions& t) {
        t.SetKi(ki);
        t.P()->inputCanTransform = true;
    };
}
// All taps land before the same frame is stepped, so a row with two buttons shows which one the
// state prefers, not which was pressed first.
Setup Taps(std::vector<const char*> buttons) {
    return [buttons](PlayerTransitions& t) {
        for (auto* b : buttons) t.Tap(b);
    };
}
Setup Holds(const char* button) {
    return [button](PlayerTransitions& t) { t.Hold(button); };
}
// Serves as a control and also as preparation for rows that start in the hit state: the hit is
// then taken in the frame stepped after the arrangement.
Setup HitNow() {
    return [](PlayerTransitions& t) { t.PendingHit(); };
}
Setup StickTo(ae::Vec2 v) {
    return [v](PlayerTransitions& t) { t.Stick(v); };
}
// Runs a before b. Both must hold a function, since calling an empty std::function throws; only a
// row's own arrange and act may be left empty.
Setup Both(Setup a, Setup b) {
    return [a, b](PlayerTransitions& t) {
        a(t);
        b(t);
    };
}

const std::vector<TransitionCase>& Cases() {
    // Priority rows apply two controls at once and expect the state of the stronger one. Threshold
    // rows come in pairs: skill 3 goes at 180 Ki and is refused at 179, and a flash at 39 Ki falls
    // through to skill 1. Rows expecting the starting state show a refusal or an action that goes
    // on.
    static const std::vector<TransitionCase> cases = {
        // ---- idle: the first that holds of T, hit, defense, F, S1, S2, S3, buff, A, M
        {"idle_nothing", S::Idle, {}, 0, {}, S::Idle},
        {"idle_transform_held_with_full_Ki", S::Idle, CanTransform(), 0, Holds("BtnTransform"), S::Transformer},
        {"idle_transform_needs_200_Ki", S::Idle, CanTransform(199), 0, Holds("BtnTransform"), S::Idle},
        {"idle_transform_needs_the_chance", S::Idle, Ki(200), 0, Holds("BtnTransform"), S::Idle},
        {"idle_transform_refused_while_the_opponent_charges", S::Idle,
         Both(CanTransform(), [](PlayerTransitions& t) { t.Opp()->inputSkill2State = Skill2State::BUFF; }), 0,
         Holds("BtnTransform"), S::Idle},
        {"idle_transform_before_a_pending_hit", S::Idle, CanTransform(), 0, Both(Holds("BtnTransform"), HitNow()),
         S::Transformer},
        {"idle_pending_hit_before_defense", S::Idle, {}, 0, Both(HitNow(), Holds("BtnDefense")), S::Hit},
        {"idle_defense_before_flash", S::Idle, {}, 0, Both(Holds("BtnDefense"), Taps({"BtnFlash"})), S::Defense},
        {"idle_flash_before_skill1", S::Idle, {}, 0, Taps({"BtnFlash", "BtnSkill1"}), S::Flash},
        {"idle_flash_needs_40_Ki_skill1_goes", S::Idle, Ki(39), 0, Taps({"BtnFlash", "BtnSkill1"}), S::Skill1},
        {"idle_skill1_before_skill2", S::Idle, Ki(200), 0, Taps({"BtnSkill1", "BtnSkill2"}), S::Skill1},
        {"idle_skill2_before_skill3", S::Idle, Ki(200), 0, Taps({"BtnSkill2", "BtnSkill3"}), S::Skill2},
        {"idle_skill2_refused_against_a_charging_attack_skill", S::Idle,
         [](PlayerTransitions& t) {
             t.Opp()->inputSkill2State = Skill2State::BUFF;
             t.Opp()->inputSkill2Type = Skill2Type::ATTACK;
         },
         0, Taps({"BtnSkill2"}), S::Idle},
        {"idle_skill3_with_180_Ki", S::Idle, Ki(180), 0, Taps({"BtnSkill3"}), S::Skill3},
        {"idle_skill3_needs_180_Ki", S::Idle, Ki(179), 0, Taps({"BtnSkill3"}), S::Idle},
        {"idle_skill3_before_buff", S::Idle, Ki(180), 0, Both(Taps({"BtnSkill3"}), Holds("BtnBuff")), S::Skill3},
        {"idle_buff_before_attack", S::Idle, {}, 0, Both(Holds("BtnBuff"), Taps({"BtnAttack"})), S::Buff},
        {"idle_buff_held_with_full_Ki_lets_attack_through", S::Idle, Ki(200), 0,
         Both(Holds("BtnBuff"), Taps({"BtnAttack"})), S::Attack},
        {"idle_attack_before_movement", S::Idle, {}, 0, Both(Taps({"BtnAttack"}), StickTo({1, 0})), S::Attack},
        {"idle_attack_refused_during_the_opponents_ultimate", S::Idle,
         [](PlayerTransitions& t) { t.Opp()->inputSkill3 = true; }, 0, Taps({"BtnAttack"}), S::Idle},
        {"idle_stick_sideways_moves", S::Idle, {}, 0, StickTo({-0.5f, 0}), S::Move},
        {"idle_stick_up_moves", S::Idle, {}, 0, StickTo({0, 1}), S::Move},
        {"idle_stick_down_on_the_ground_stays", S::Idle,
         [](PlayerTransitions& t) { t.PlaceBoth({-4, 2}, {4, 2}); }, 0, StickTo({0, -1}), S::Idle},
        {"idle_stick_down_in_the_air_moves", S::Idle, {}, 0, StickTo({0, -1}), S::Move},

        // ---- movement: as idle, buff on the live Ki, and letting go returns to idle
        {"move_stick_held", S::Move, {}, 0, StickTo({1, 0}), S::Move},
        {"move_stick_released", S::Move, {}, 0, {}, S::Idle},
        {"move_transform", S::Move, CanTransform(), 0, Both(StickTo({1, 0}), Holds("BtnTransform")), S::Transformer},
        {"move_pending_hit", S::Move, {}, 0, Both(StickTo({1, 0}), HitNow()), S::Hit},
        {"move_defense", S::Move, {}, 0, Both(StickTo({1, 0}), Holds("BtnDefense")), S::Defense},
        {"move_flash", S::Move, {}, 0, Both(StickTo({1, 0}), Taps({"BtnFlash"})), S::Flash},
        {"move_buff_below_full", S::Move, {}, 0, Both(StickTo({1, 0}), Holds("BtnBuff")), S::Buff},
        {"move_buff_at_full_Ki_keeps_moving", S::Move, Ki(200), 0, Both(StickTo({1, 0}), Holds("BtnBuff")),
         S::Move},
        {"move_attack", S::Move, {}, 0, Both(StickTo({1, 0}), Taps({"BtnAttack"})), S::Attack},

        // ---- buff: only the action head, or stay while held below full
        {"buff_held", S::Buff, {}, 0, Holds("BtnBuff"), S::Buff},
        {"buff_released", S::Buff, {}, 0, {}, S::Idle},
        {"buff_full_Ki_ends_it", S::Buff, Ki(200), 0, Holds("BtnBuff"), S::Idle},
        {"buff_attack_not_reachable", S::Buff, {}, 0, Both(Holds("BtnBuff"), Taps({"BtnAttack"})), S::Buff},
        {"buff_movement_not_reachable", S::Buff, {}, 0, Both(Holds("BtnBuff"), StickTo({1, 0})), S::Buff},
        {"buff_pending_hit", S::Buff, {}, 0, Both(Holds("BtnBuff"), HitNow()), S::Hit},
        {"buff_defense", S::Buff, {}, 0, Both(Holds("BtnBuff"), Holds("BtnDefense")), S::Defense},
        {"buff_skill1", S::Buff, {}, 0, Both(Holds("BtnBuff"), Taps({"BtnSkill1"})), S::Skill1},

        // ---- attack: hit, end of swing, then after 0.15 s the next swing or another action
        {"attack_swing_goes_on", S::Attack, {}, 0, {}, S::Attack},
        {"attack_pending_hit", S::Attack, {}, 0, HitNow(), S::Hit},
        {"attack_defense_waits_for_0_15_s", S::Attack, {}, 0, Holds("BtnDefense"), S::Attack},
        {"attack_defense_after_0_15_s", S::Attack, {}, 9, Holds("BtnDefense"), S::Defense},
        {"attack_skill1_after_0_15_s", S::Attack, {}, 9, Taps({"BtnSkill1"}), S::Skill1},
        {"attack_buff_after_0_15_s", S::Attack, {}, 9, Holds("BtnBuff"), S::Buff},
        {"attack_buff_at_full_Ki_is_refused", S::Attack, Ki(200), 9, Holds("BtnBuff"), S::Attack},

        // ---- flash
        {"flash_dash_goes_on", S::Flash, {}, 0, {}, S::Flash},
        {"flash_pending_hit", S::Flash, {}, 0, HitNow(), S::Hit},
        {"flash_border_ahead_ends_it", S::Flash, [](PlayerTransitions& t) { t.PlaceBoth({-15, 10}, {-18, 10}); }, 0,
         {}, S::Idle},

        // ---- skill 1
        {"skill1_right_after_the_shot", S::Skill1, {}, 0, {}, S::Skill1},
        {"skill1_pending_hit_waits", S::Skill1, {}, 0, HitNow(), S::Skill1},
        {"skill1_opponent_transforming", S::Skill1, {}, 0,
         [](PlayerTransitions& t) { t.P()->inputTargetTransform = true; }, S::Idle},

        // ---- skill 2
        {"skill2_hit_during_the_charge", S::Skill2, {}, 0,
         Both([](PlayerTransitions& t) { t.P()->inputSkill2State = Skill2State::BUFF; }, HitNow()), S::Hit},
        {"skill2_hit_after_the_launch_is_lost", S::Skill2, {}, 0,
         Both([](PlayerTransitions& t) { t.P()->inputSkill2State = Skill2State::LAUNCH; }, HitNow()), S::Skill2},
        {"skill2_opponent_transforming", S::Skill2, {}, 0,
         [](PlayerTransitions& t) { t.P()->inputTargetTransform = true; }, S::Idle},

        // ---- skill 3, defense, hit, transformer, win, lost
        {"skill3_hit_is_lost", S::Skill3, Ki(200), 0, HitNow(), S::Skill3},
        {"defense_held_blocks", S::Defense, {}, 0, Both(Holds("BtnDefense"), HitNow()), S::Defense},
        {"defense_released", S::Defense, {}, 0, {}, S::Idle},
        {"defense_released_with_a_hit_blocks_then_leaves", S::Defense, {}, 0, HitNow(), S::Idle},
        {"hit_further_hit", S::Hit, HitNow(), 0, HitNow(), S::Hit},
        {"hit_stays_through_the_knock_back", S::Hit, HitNow(), 0, Taps({"BtnAttack"}), S::Hit},
        {"transformer_a_hit_waits", S::Transformer, CanTransform(), 0, HitNow(), S::Transformer},
        {"win_controls_do_nothing", S::Win, {}, 0, Taps({"BtnAttack"}), S::Win},
        {"lost_hits_not_looked_at", S::Lost, {}, 0, HitNow(), S::Lost},
    };
    return cases;
}

TEST_P(PlayerTransitions, FirstMatchWins) {
    const TransitionCase& c = GetParam();
    if (c.arrange) c.arrange(*this);
    Step(1);  // the sensors see the new places
    // The arranging frame may already have led to the wanted state, as a pending hit does for the
    // hit rows. Entering it again would restart it, so the state is forced only when it differs.
    if (Now() != c.from) Enter(c.from);
    ASSERT_EQ(Name(Now()), std::string(Name(c.from)));
    Step(c.wait);
    ASSERT_EQ(Name(Now()), std::string(Name(c.from))) << "left before the controls";
    if (c.act) c.act(*this);
    // Exactly one frame is run, so the result is that frame's decision and not a later change.
    Step(1);
    EXPECT_EQ(Name(Now()), std::string(Name(c.expect)));
}

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores, hence forms like 0_15_s.
INSTANTIATE_TEST_SUITE_P(Table, PlayerTransitions, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TransitionCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// ---- the machine

struct Probe : StateV3 {
    using StateV3::StateV3;
    int enters = 0, exits = 0;
    void Enter() override { ++enters; }
    void Exit() override { ++exits; }
};

TEST(PlayerMachine, ChangingToTheCurrentStateLeavesAndEntersItAgain) {
    StateMachineV3 m(nullptr);
    Probe a(&m), b(&m);
    m.Initialize(&a);
    EXPECT_EQ(a.enters, 1);
    EXPECT_EQ(a.exits, 0);  // no previous state is left
    // Changing to the same state is not skipped: a is left once and entered a second time. The
    // later change to b then leaves it a second time.
    m.ChangeState(&a);
    EXPECT_EQ(a.exits, 1);
    EXPECT_EQ(a.enters, 2);
    m.ChangeState(&b);
    EXPECT_EQ(a.exits, 2);
    EXPECT_EQ(b.enters, 1);
    EXPECT_EQ(m.CurrentState(), &b);
}

// ---- timed sequences

class PlayerSequences : public PlayerArena {
protected:
    StateAttack& Attack() { return *player->stateAttack; }
    // Frames until the state is left, starting now.
    int FramesIn(S s, int max = 300) {
        return FramesUntil([&] { return Now() != s; }, max);
    }
    int FramesUntil(std::function<bool()> cond, int max) {
        int n = 0;
        while (!cond() && n < max) {
            Step();
            ++n;
        }
        return n;
    }
    // The press is seen in the last of the given frames, which must be at least 1. Calls in a row
    // add up: two calls with 6 put the second press at frame 12, or 0.20 s, provided the first
    // press was ignored.
    void PressAfter(const char* button, int frames) {
        Step(frames - 1);
        Tap(button);
        Step();
    }
};

TEST_F(PlayerSequences, HeldAttackSwingsOnceAndAPressNeedsToComeAfterAFifteenthOfASecond) {
    PlacePlayer({-15, 10});
    Place(p2, {15, 10});  // out of reach all along
    Step();
    Hold("BtnAttack");
    Step();
    ASSERT_EQ(Now(), S::Attack);
    EXPECT_EQ(FramesIn(S::Attack), 21);  // 0.35 s; holding does not chain
    // The button is let go for a frame so that the next tap counts as a new press.
    Hold("BtnAttack", false);
    Step();

    Tap("BtnAttack");
    Step();
    ASSERT_EQ(Now(), S::Attack);
    PressAfter("BtnAttack", 6);  // 0.10 s: too early
    EXPECT_EQ(Attack().attackId, 0);
    PressAfter("BtnAttack", 6);  // 0.20 s: the second swing, though the first met nobody
    EXPECT_EQ(Attack().attackId, 1);
    EXPECT_FALSE(p2->inputHit->pending());
    // Twelve frames into the second swing is 0.20 s, late enough to chain, so it is the 30 units
    // between the fighters that keep attackId at 1.
    PressAfter("BtnAttack", 12);  // the third needs the opponent in reach
    EXPECT_EQ(Attack().attackId, 1);
    FramesIn(S::Attack);
    EXPECT_EQ(Now(), S::Idle);
}

TEST_F(PlayerSequences, FullComboInReachHitsOncePerSwingThenNotifiesUntilTheLastSwingEnds) {
    PlacePlayer({-1, 10});
    Place(p2, {1.5f, 10});
    Step(2);
    ASSERT_TRUE(player->inputTarget);
    int hits = 0;
    HitInfo* last = p2->inputHit.get();
    auto countHits = [&] {
        // A new hit arrives as another HitInfo object, so comparing pointers counts hits even when
        // their contents are equal.
        if (p2->inputHit.get() != last) {
            ++hits;
            last = p2->inputHit.get();
        }
    };
    Tap("BtnAttack");
    Step();
    countHits();
    for (int id = 1; id <= 4; ++id) {
        for (int f = 0; f < 12; ++f) {
            // The press falls in the twelfth frame of each swing, 0.20 s in and past the 0.15 s
            // limit. Four rounds therefore raise attackId from 0 to 4, the fifth swing.
            if (f == 11) Tap("BtnAttack");
            Step();
            countHits();
        }
        ASSERT_EQ(Attack().attackId, id);
    }
    EXPECT_EQ(hits, 4);
    // The fifth swing: 0.8 s, the combo's end announced in every frame after 0.15 s.
    std::vector<bool> notices;
    while (Now() == S::Attack && notices.size() < 100) {
        // Lowered before every frame, so a recorded true means that this very frame raised it.
        enemy->inputTargetEndCombo = false;
        Step();
        countHits();
        notices.push_back(enemy->inputTargetEndCombo);
    }
    ASSERT_GE(notices.size(), 47u);
    EXPECT_LE(notices.size(), 49u);  // 0.8 s
    // Entry i belongs to frame i + 1 of the swing, so the first notice is expected in the tenth
    // frame, about 0.167 s in. The last entry is left out because the state is left in that frame.
    for (std::size_t i = 0; i + 1 < notices.size(); ++i) EXPECT_EQ(notices[i], i >= 9) << "frame " << i;
    EXPECT_EQ(hits, 5);  // one per swing
    // Hit types count from 0 like attackId, so the fifth swing gives 4.
    EXPECT_EQ(p2->inputHit->hitType, 4);
    EXPECT_EQ(Now(), S::Idle);
}

TEST_F(PlayerSequences, SkillOneRefiresOnAPressAfterItsCooldownWhateverTheOpponentDoes) {
    Tap("BtnSkill1");
    Step();
    ASSERT_EQ(Now(), S::Skill1);
    EXPECT_FLOAT_EQ(player->currentKi(), 80);
    PressAfter("BtnSkill1", 6);  // 0.10 s
    EXPECT_FLOAT_EQ(player->currentKi(), 80);
    p2->inputSkill3 = true;      // would refuse a first shot
    // The press at 0.10 s was ignored and did not restart the cooldown, so this one, 12 frames
    // after the shot, fires and takes Ki from 80 to 60.
    PressAfter("BtnSkill1", 6);  // 0.20 s
    EXPECT_FLOAT_EQ(player->currentKi(), 60);
    int frames = FramesIn(S::Skill1);
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 19);  // 0.3 s after the last shot
}

TEST_F(PlayerSequences, SecondHitRestartsTheKnockBackAndIdleComesATenthAfterItsEnd) {
    PendingHit(10);  // 0.3 s of knock-back
    Step();
    ASSERT_EQ(Now(), S::Hit);
    Step(12);
    PendingHit(10);
    Step();
    EXPECT_FLOAT_EQ(player->hp(), 980);
    // The added frame is the one that took the second hit. The time is measured from there: 0.3 s
    // of knock-back and 0.1 s of waiting make about 24 frames, whatever the first hit had already
    // used up.
    int frames = FramesIn(S::Hit) + 1;
    EXPECT_NEAR(frames * arena::kFrame, 0.4f, 2.5f * arena::kFrame);
    EXPECT_EQ(Now(), S::Idle);
}

TEST_F(PlayerSequences, KnockBackTurnsOneComponentAFrameAtSensedBorders) {
    PlacePlayer({-15, 15});  // the left wall and the ceiling within reach of the rays
    Step(2);
    ASSERT_TRUE(player->inputBorderLeft);
    ASSERT_TRUE(player->inputBorderTop);
    PendingHit(0, {-1, 1});
    Step();
    ASSERT_EQ(Now(), S::Hit);
    // The hit is taken in one frame and the turning begins in the next. The push of (-1, 1) into
    // the corner becomes (1, 1) at the wall, and a frame later (1, -1) at the ceiling.
    Step();
    EXPECT_EQ(player->currentHitInfo->director, ae::Vec2(1, 1));
    Step();
    EXPECT_EQ(player->currentHitInfo->director, ae::Vec2(1, -1));
    EXPECT_FALSE(player->inputHit->pending());
}

TEST_F(PlayerSequences, HeldKiButtonChargesAgainOnceAnActionEndsInIdle) {
    player->ResetKi(200, 200);
    Hold("BtnBuff");
    Step(3);
    EXPECT_EQ(Now(), S::Idle);  // full Ki
    // The flash costs Ki, so the bar is no longer full when it ends. The charge button was never
    // let go, and the first frame after idle is reached starts charging without a new press.
    Tap("BtnFlash");
    Step();
    ASSERT_EQ(Now(), S::Flash);
    FramesIn(S::Flash);
    ASSERT_EQ(Now(), S::Idle);
    Step();
    EXPECT_EQ(Now(), S::Buff);
    EXPECT_FLOAT_EQ(player->kiTime, player->buffKiTime);
}

}  // namespace
