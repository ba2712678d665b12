// The controller's own rules: Ki, gates, notifications and HP.
#include <optional>
#include <vector>

#include "fighter_arena.h"

using namespace arena;

namespace {

// A controller alone in a world, with or without a battle manager.
class Economy : public ::testing::Test {
protected:
    // The controller has no body, no opponent and no battle manager unless a test adds them, so
    // its rules run on their own.
    void SetUp() override { ctrl = ae::GameObject::Create("C")->AddComponent<InputControllerV3>(); }
    // Adds a battle manager in the given mode, or none for an empty value. Without one every
    // payment is free, so a test that expects Ki to be taken must call this with Normal first.
    void Manager(std::optional<GameplayMode> mode) {
        if (mode) ae::GameObject::Create("GP")->AddComponent<GPV3>()->gameDevMode = *mode;
    }
    ae::World world;
    InputControllerV3* ctrl = nullptr;
};

// One row pairs a gate with its payment as member pointers, so a single loop can check both
// against the same Ki and mode.
struct PayCase {
    const char* name;
    std::optional<GameplayMode> mode;  // none: no battle manager
    float ki;
    bool (InputControllerV3::*gate)() const;
    void (InputControllerV3::*pay)();
    bool passes;
    float kiAfterPay;
};

// In the normal mode the rows fix the prices at 40 for a flash, 20, 100 and 180 for skills 1 to 3,
// and 200 for a transformation. A gate passes at exactly its price.
TEST_F(Economy, GatesAndPaymentsFollowTheGameplayMode) {
    using C = InputControllerV3;
    const PayCase cases[] = {
        {"flash at exactly its price", GameplayMode::Normal, 40, &C::CheckFlash, &C::UseFlashKi, true, 0},
        {"flash just under its price", GameplayMode::Normal, 39.9f, &C::CheckFlash, &C::UseFlashKi, false, -0.1f},
        {"skill 1", GameplayMode::Normal, 25, &C::CheckSkill1, &C::UseSkill1Ki, true, 5},
        {"skill 2 short", GameplayMode::Normal, 99, &C::CheckSkill2, &C::UseSkill2Ki, false, -1},
        {"skill 2", GameplayMode::Normal, 150, &C::CheckSkill2, &C::UseSkill2Ki, true, 50},
        {"skill 3", GameplayMode::Normal, 180, &C::CheckSkill3, &C::UseSkill3Ki, true, 0},
        {"transform short", GameplayMode::Normal, 199, &C::CheckTransformer, &C::UseTransformKi, false, -1},
        {"transform", GameplayMode::Normal, 200, &C::CheckTransformer, &C::UseTransformKi, true, 0},
        {"developer mode is free", GameplayMode::Dev, 0, &C::CheckSkill3, &C::UseSkill3Ki, true, 0},
        {"demo mode is free", GameplayMode::Demo, 10, &C::CheckFlash, &C::UseFlashKi, true, 10},
        {"no battle manager is free", std::nullopt, 10, &C::CheckSkill2, &C::UseSkill2Ki, true, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own world, so the manager of one row cannot set the mode for the next,
        // and the last row really has none.
        ae::World w;
        auto* k = ae::GameObject::Create("C")->AddComponent<InputControllerV3>();
        if (c.mode) ae::GameObject::Create("GP")->AddComponent<GPV3>()->gameDevMode = *c.mode;
        k->ResetKi(c.ki, 200);
        // The gate is read before paying, since the payment changes the Ki it tests. Paying 40
        // from 39.9 then leaves -0.1.
        EXPECT_EQ((k->*c.gate)(), c.passes);
        (k->*c.pay)();  // payments do not clamp; callers test the gate first
        EXPECT_NEAR(k->currentKi(), c.kiAfterPay, 1e-4f);
    }
}

// The timer is part of both the input and the result, because what is left in it decides when the
// next point comes.
struct RegenCase {
    const char* name;
    float ki, maxKi;
    float kiTime;
    float kiTimer;  // gathered before the frames
    int frames;
    float expectKi;
    float expectTimer;
};

// Each call adds the frame time to the timer. Once the timer is strictly above the interval, it
// gives one point and goes back to 0. With 0.03 s, two frames of 0.0167 s make 0.0333 s, so four
// frames give two points.
TEST_F(Economy, KiRegenerationNeedsTheTimerAboveTheIntervalAndGivesOnePointAFrame) {
    const float f = kFrame;
    const RegenCase cases[] = {
        // Charging at 60 frames a second: the timer passes 0.03 s on the second frame.
        {"charging, first frame", 100, 200, 0.03f, 0, 1, 100, f},
        {"charging, second frame", 100, 200, 0.03f, 0, 2, 101, 0},
        {"charging, four frames", 100, 200, 0.03f, 0, 4, 102, 0},
        {"idle interval", 100, 200, 0.3f, 0, 17, 100, 17 * f},
        {"idle interval passed", 100, 200, 0.3f, 0.29f, 1, 101, 0},
        {"timer equal to the interval is not enough", 100, 200, 2 * f, 0, 2, 100, 2 * f},
        {"timer above the interval", 100, 200, 2 * f, 0, 3, 101, 0},
        {"overshoot is dropped", 100, 200, 0.01f, 0, 1, 101, 0},
        {"full Ki gains nothing and keeps the timer", 200, 200, 0.03f, 0.02f, 5, 200, 0.02f},
        {"one under full reaches full and stops", 199, 200, 0.03f, 0, 10, 200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl->ResetKi(c.ki, c.maxKi);
        ctrl->kiTime = c.kiTime;
        ctrl->kiTimer = c.kiTimer;
        // The world is never stepped here, so the frame time that BuffKi adds has to be set by
        // hand.
        world.time.deltaTime = f;
        for (int i = 0; i < c.frames; ++i) ctrl->BuffKi();
        EXPECT_FLOAT_EQ(ctrl->currentKi(), c.expectKi);
        // The timer is a sum of many small floats, up to 17 frames, so it is compared with a
        // tolerance.
        EXPECT_NEAR(ctrl->kiTimer, c.expectTimer, 1e-5f);
    }
}

// Demo and developer modes make payments free but do not switch regeneration off.
TEST_F(Economy, RegenerationRunsAndStopsAtFullInEveryMode) {
    for (auto mode : {GameplayMode::Demo, GameplayMode::Dev, GameplayMode::Normal}) {
        ae::World w;
        auto* k = ae::GameObject::Create("C")->AddComponent<InputControllerV3>();
        ae::GameObject::Create("GP")->AddComponent<GPV3>()->gameDevMode = mode;
        k->ResetKi(198, 200);
        k->SetBuffKiTime();
        w.time.deltaTime = kFrame;
        // Two points at two frames each fill the Ki by the fourth call. The other 16 show that it
        // does not climb past 200.
        for (int i = 0; i < 20; ++i) k->BuffKi();
        EXPECT_FLOAT_EQ(k->currentKi(), 200);
        EXPECT_FALSE(k->CheckBuffKi());
    }
}

TEST_F(Economy, IntervalSettersKeepTheTimer) {
    EXPECT_FLOAT_EQ(ctrl->kiTime, 0.5f);  // until a state sets one
    ctrl->kiTimer = 0.2f;
    ctrl->SetIdleKiTime();
    EXPECT_FLOAT_EQ(ctrl->kiTime, 0.3f);
    ctrl->SetBuffKiTime();
    EXPECT_FLOAT_EQ(ctrl->kiTime, 0.03f);
    // Time already gathered counts toward the new interval: 0.2 s is short of the idle 0.3 s but
    // already past the charging 0.03 s, so the next BuffKi would give a point.
    EXPECT_FLOAT_EQ(ctrl->kiTimer, 0.2f);
}

TEST_F(Economy, EveryWriteNotifiesWithTheMaximumInForce) {
    // Each pair holds the value and the maximum as the subscriber received them, in the order of
    // the notices.
    std::vector<std::pair<float, float>> ki, hp;
    ctrl->onKiChange.Subscribe([&](float v, float m) { ki.emplace_back(v, m); });
    ctrl->onHpChange.Subscribe([&](float v, float m) { hp.emplace_back(v, m); });
    // The maximum goes in before the value, so no notice reports a zero or stale full value.
    ctrl->ResetKi(100, 200);
    ctrl->ResetHp(1000, 1000);
    // One notice per reset: setting the maximum must not send one of its own.
    ASSERT_EQ(ki.size(), 1u);
    EXPECT_EQ(ki[0], std::make_pair(100.f, 200.f));
    ASSERT_EQ(hp.size(), 1u);
    EXPECT_EQ(hp[0], std::make_pair(1000.f, 1000.f));
    // A new form's full Ki with Ki reset to 0: one notice, never above full.
    ctrl->ResetKi(0, 150);
    EXPECT_EQ(ki.back(), std::make_pair(0.f, 150.f));
    // Needed before the flash is paid, since without a manager UseFlashKi would take nothing and
    // the 20 below would stay 60.
    Manager(GameplayMode::Normal);
    ctrl->ResetKi(60, 200);
    // Drops the notices of the three resets, so the count below covers the payment alone.
    ki.clear();
    ctrl->UseFlashKi();
    ASSERT_EQ(ki.size(), 1u);
    EXPECT_EQ(ki[0], std::make_pair(20.f, 200.f));
}

TEST_F(Economy, BaseAddHpNotifiesTheDropThenZero) {
    std::vector<float> seen;
    ctrl->ResetHp(100, 1000);
    // Subscribed after the reset, so the list holds only what AddHp sends.
    ctrl->onHpChange.Subscribe([&](float v, float) { seen.push_back(v); });
    ctrl->AddHp(-5000);
    // 100 - 5000 is reported as -4900 before the HP is set to 0, so a subscriber must cope with a
    // negative value.
    EXPECT_EQ(seen, (std::vector<float>{-4900, 0}));
    // Adding 30 counts from 0 and not from -4900, which shows that the stored HP was raised to
    // zero and not just the reported one.
    ctrl->AddHp(30);
    EXPECT_FLOAT_EQ(ctrl->hp(), 30);
}

// ---- opponent gates

struct GateCase {
    // The first three fields are the situation, the opponent's skill 2 state and both skill 2
    // types. The flags are what each gate must answer.
    Skill2State targetState;
    Skill2Type targetType;
    Skill2Type ownType;
    bool attack, skill1, skill2, skill3, transform;
};

// With the opponent's skill 2 at NONE all gates are open, and at LAUNCH all are closed. During
// BUFF the attack and skill 1 stay open, skill 3 and the transformation close, and skill 2 is open
// in the rows where both types are ENERGY or both are BEAM, but not where both are ATTACK.
TEST_F(Economy, OpponentGatesAgainstEachSkill2State) {
    using S = Skill2State;
    using T = Skill2Type;
    const GateCase cases[] = {
        {S::NONE, T::ATTACK, T::ATTACK, true, true, true, true, true},
        {S::NONE, T::BEAM, T::ENERGY, true, true, true, true, true},
        {S::BUFF, T::ENERGY, T::ENERGY, true, true, true, false, false},
        {S::BUFF, T::BEAM, T::BEAM, true, true, true, false, false},
        {S::BUFF, T::ATTACK, T::ATTACK, true, true, false, false, false},
        {S::BUFF, T::ENERGY, T::BEAM, true, true, false, false, false},
        {S::BUFF, T::BEAM, T::ATTACK, true, true, false, false, false},
        {S::LAUNCH, T::ENERGY, T::ENERGY, false, false, false, false, false},
        {S::LAUNCH, T::ATTACK, T::ATTACK, false, false, false, false, false},
    };
    auto* other = ae::GameObject::Create("O")->AddComponent<InputControllerV3>();
    ctrl->targetInputCtrl = other;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.targetState) << " types "
                                        << static_cast<int>(c.targetType) << "/" << static_cast<int>(c.ownType));
        // The gates read these fields from the opponent at each call, so one pair of controllers
        // serves all rows.
        other->inputSkill2State = c.targetState;
        other->inputSkill2Type = c.targetType;
        ctrl->inputSkill2Type = c.ownType;
        EXPECT_EQ(ctrl->CheckTargetToAttack(), c.attack);
        EXPECT_EQ(ctrl->CheckTargetToSkill1(), c.skill1);
        EXPECT_EQ(ctrl->CheckTargetToSkill2(), c.skill2);
        EXPECT_EQ(ctrl->CheckTargetToSkill3(), c.skill3);
        EXPECT_EQ(ctrl->CheckTargetToTransformer(), c.transform);
        // An ultimate or a transformation of the opponent closes every gate.
        for (bool* flag : {&other->inputSkill3, &other->inputTransform}) {
            *flag = true;
            // One flag is enough even in the NONE rows, where every gate was open a moment ago. It
            // is cleared after the checks, so the other flag is tested alone and the next row
            // starts without either.
            EXPECT_FALSE(ctrl->CheckTargetToAttack());
            EXPECT_FALSE(ctrl->CheckTargetToSkill1());
            EXPECT_FALSE(ctrl->CheckTargetToSkill2());
            EXPECT_FALSE(ctrl->CheckTargetToSkill3());
            EXPECT_FALSE(ctrl->CheckTargetToTransformer());
            *flag = false;
        }
    }
}

TEST_F(Economy, FlashBorderTestUsesTheDirectionTakenAtTheStart) {
    auto* other = ae::GameObject::Create("O")->AddComponent<InputControllerV3>();
    ctrl->targetInputCtrl = other;
    // Up and to the left, so only the left and top borders lie in the way of this flash.
    ctrl->inputVectorDistance = {-3, 2};
    ctrl->LaunchFlash();  // no body: only the payment and the direction
    // The opponent's direction now points up and right. If the border test used it, the right
    // border set below would count as a collision.
    ctrl->inputVectorDistance = {5, 5};
    EXPECT_EQ(ctrl->flashDirection(), ae::Vec2(-3, 2));
    EXPECT_FALSE(ctrl->CheckCollisionBorder());
    ctrl->inputBorderRight = true;
    ctrl->inputBorderBot = true;
    // The right and bottom borders lie behind the flash, so touching them does not stop it.
    EXPECT_FALSE(ctrl->CheckCollisionBorder());
    ctrl->inputBorderTop = true;
    EXPECT_TRUE(ctrl->CheckCollisionBorder());
    ctrl->inputBorderTop = false;
    // The top border was cleared first, so this checks the horizontal part alone: x is -3, and the
    // left border is enough.
    ctrl->inputBorderLeft = true;
    EXPECT_TRUE(ctrl->CheckCollisionBorder());
}

}  // namespace
