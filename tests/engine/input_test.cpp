/*
 * Checks input from raw keys, mouse and touches up to named buttons, axes and joysticks. Raw state
 * is set first, a world step turns it and any scripted input into per-frame button edges and stick
 * values, and the tests read those by name. Keyboard axes and taken keys are read straight from
 * the raw state, with no step between. RawInput is static and shared by the tests, so the fixture
 * resets it on both sides of each one. The later tests add on-screen controls seen by a camera of
 * their own.
 */
#include "engine/input/virtual_input.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_axes.h"
#include "engine/input/raw_input.h"
#include "engine/input/virtual_controls.h"

using namespace ae;

namespace {

constexpr float kFrame = 1.f / 60.f;

// The three readings of one button in one frame, compared as a whole so that a wrong edge and a
// wrong held state both fail the same check.
struct Edges {
    bool down, held, up;
    bool operator==(const Edges&) const = default;
};
// GoogleTest uses this to print the readings when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << "{down " << e.down << ", held " << e.held << ", up " << e.up << "}";
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { RawInput::Reset(); }
    void TearDown() override { RawInput::Reset(); }
    // One frame as the platform runs it: the world steps, then the next frame's edges clear.
    void Frame() {
        // The order matters. The step must see the raw presses made before Frame, so they are
        // cleared after it; the readings it produced stay available to the checks that follow.
        world.Step(kFrame);
        RawInput::BeginFrame();
    }
    // Reading does not advance anything, so a test may call this several times between frames.
    Edges Button(const std::string& name) {
        auto& in = VirtualInput::Current();
        return {in.GetButtonDown(name), in.GetButton(name), in.GetButtonUp(name)};
    }
    World world;
};

TEST_F(InputTest, ScriptedButtonsArePressedOnceAndHeldAcrossFrames) {
    auto& s = VirtualInput::Current().scripted();
    s.SetButton("BtnDefense", true);
    Frame();
    EXPECT_EQ(Button("BtnDefense"), (Edges{true, true, false}));
    Frame();
    EXPECT_EQ(Button("BtnDefense"), (Edges{false, true, false}));
    Frame();
    EXPECT_EQ(Button("BtnDefense"), (Edges{false, true, false}));
    // Takes effect with the next Frame, which reports one frame of up before the button reads as
    // idle.
    s.SetButton("BtnDefense", false);
    Frame();
    EXPECT_EQ(Button("BtnDefense"), (Edges{false, false, true}));
    Frame();
    EXPECT_EQ(Button("BtnDefense"), (Edges{false, false, false}));

    s.Tap("BtnAttack");  // one press: down and held in exactly one frame
    Frame();
    EXPECT_EQ(Button("BtnAttack"), (Edges{true, true, false}));
    Frame();
    EXPECT_EQ(Button("BtnAttack"), (Edges{false, false, true}));

    // A script sets the buttons frame by frame.
    s.SetScript([](std::uint64_t frame, ScriptedInput& in) { in.SetButton("BtnSkill1", frame % 2 == 0); });
    std::vector<bool> downs;
    for (int i = 0; i < 4; ++i) {
        Frame();
        downs.push_back(VirtualInput::Current().GetButtonDown("BtnSkill1"));
    }
    // Two of four consecutive frames are even whatever number the first one has, so the count does
    // not depend on how many frames ran before.
    EXPECT_EQ(std::count(downs.begin(), downs.end(), true), 2);
    s.Clear();
}

TEST_F(InputTest, KeyboardAxesAndJump) {
    struct Case {
        std::vector<Key> keys;
        float h, v;
    } cases[] = {
        {{}, 0, 0},
        {{Key::D}, 1, 0},
        {{Key::Left}, -1, 0},
        {{Key::A, Key::D}, 0, 0},  // both ways cancel
        {{Key::W, Key::Right}, 1, 1},
        {{Key::Down}, 0, -1},
        {{Key::S, Key::Up}, 0, 0},
    };
    for (auto& c : cases) {
        // Clears the keys of the previous case, which would otherwise stay held and add to this
        // one.
        RawInput::Reset();
        for (Key k : c.keys) RawInput::SetKey(k, true);
        EXPECT_EQ(InputAxes::GetAxis("Horizontal"), c.h);
        EXPECT_EQ(InputAxes::GetAxis("Vertical"), c.v);
    }
    RawInput::Reset();
    RawInput::SetKey(Key::Space, true);
    EXPECT_TRUE(InputAxes::GetButtonDown("Jump"));
    // Ends the frame for raw input alone: the press edge goes, the held state stays.
    RawInput::BeginFrame();
    EXPECT_FALSE(InputAxes::GetButtonDown("Jump"));
    EXPECT_TRUE(InputAxes::GetButton("Jump"));
    // The log count is a running total, so it is compared with its value from just before the
    // unknown axis is read.
    auto warns = Log::Count(LogLevel::Warn);
    EXPECT_EQ(InputAxes::GetAxis("Sideways"), 0);
    EXPECT_GT(Log::Count(LogLevel::Warn), warns);
}

TEST_F(InputTest, KeyboardDecidesAnAxisOnlyWhenTheJoystickReadsExactlyZero) {
    struct Case {
        const char* what;
        Vec2 stick;
        std::vector<Key> keys;
        Vec2 expect;
    } cases[] = {
        {"stick still: keys decide", {0, 0}, {Key::D, Key::S}, {1, -1}},
        {"x zero: keyboard x, stick y", {0, 0.5f}, {Key::A, Key::W}, {-1, 0.5f}},
        {"y zero: stick x, keyboard y", {-0.3f, 0}, {Key::D, Key::Up}, {-0.3f, 1}},
        {"tiny stick value still wins", {0.001f, -0.001f}, {Key::A, Key::W}, {0.001f, -0.001f}},
        {"nothing", {0, 0}, {}, {0, 0}},
    };
    auto& in = VirtualInput::Current();
    // Each axis is decided on its own. With the stick at (0, 0.5) and A and W held, x comes from
    // the keyboard as -1, but y stays 0.5 because the stick already has a value there.
    for (auto& c : cases) {
        RawInput::Reset();
        for (Key k : c.keys) RawInput::SetKey(k, true);
        // A scripted stick is picked up by the next world step, hence the Frame before reading.
        // The keys are still held after it, as Frame clears just the edges.
        in.scripted().SetJoystick(VirtualInput::kJoystickMove, c.stick);
        Frame();
        EXPECT_EQ(in.MoveWithFallback("JoystickMove", "Horizontal", "Vertical"), c.expect) << c.what;
    }
}

TEST_F(InputTest, AKeyTakenThisFrameReadsAsNotPressedUntilItsNextPress) {
    RawInput::SetKey(Key::Escape, true);
    // Taking a press uses it up for this frame, so two listeners cannot both act on one Escape.
    EXPECT_TRUE(RawInput::TakeKeyDown(Key::Escape));
    EXPECT_FALSE(RawInput::GetKeyDown(Key::Escape));
    EXPECT_FALSE(RawInput::TakeKeyDown(Key::Escape));
    EXPECT_TRUE(RawInput::GetKey(Key::Escape));  // still held
    EXPECT_FALSE(RawInput::TakeKeyDown(Key::Enter));
    RawInput::BeginFrame();
    // The key has to be released and pressed again to give a new press edge; holding it on would
    // not.
    RawInput::SetKey(Key::Escape, false);
    RawInput::BeginFrame();
    RawInput::SetKey(Key::Escape, true);
    EXPECT_TRUE(RawInput::GetKeyDown(Key::Escape));
}

TEST_F(InputTest, UnknownButtonReadsFalseAndIsLoggedOnce) {
    auto warns = Log::Count(LogLevel::Warn);
    EXPECT_FALSE(VirtualInput::Current().GetButtonDown("BtnNoSuch"));
    EXPECT_FALSE(VirtualInput::Current().GetButton("BtnNoSuch"));
    // Two different reads of the same unknown name add one warning between them. The known names
    // read below must add none.
    EXPECT_EQ(Log::Count(LogLevel::Warn), warns + 1);
    for (auto& n : VirtualInput::KnownButtons()) EXPECT_FALSE(VirtualInput::Current().GetButton(n)) << n;
    EXPECT_EQ(Log::Count(LogLevel::Warn), warns + 1);
}

// On-screen controls on a controls camera away from the arena.
class ControlsTest : public InputTest {
protected:
    void SetUp() override {
        // Raw input is reset before any control exists, so none starts with a pointer already
        // down.
        InputTest::SetUp();
        auto* arena = GameObject::Create("main")->AddComponent<Camera>();
        // The two cameras split the layers: this one leaves out the UI layer and the controls
        // camera shows nothing else.
        arena->cullingMask = Layers::kAllMask & ~Layers::Bit(Layers::kUI);
        controls = GameObject::Create("controls")->AddComponent<Camera>();
        controls->transform()->SetPosition({100, 0});
        controls->orthographicSize = 5;
        controls->depth = 10;
        controls->cullingMask = Layers::Bit(Layers::kUI);
        controls->clearFlags = CameraClearFlags::DepthOnly;

        attack = MakeControl<VirtualButton>("BtnAttack", {105, -2});
        // The counters let tests check the events apart from the polled state, notably that a
        // release is not always a click.
        attack->onPointerDown.Subscribe([this] { ++downs; });
        attack->onPointerUp.Subscribe([this] { ++ups; });
        attack->onClick.Subscribe([this] { ++clicks; });
        stick = MakeControl<VirtualJoystick>("JoystickMove", {95, -2});
        // Sets the scale of the stick: a pointer 1.5 units from the centre reads 1.5 / 2 = 0.75.
        stick->radius = 2;
    }
    template <class T>
    T* MakeControl(const std::string& name, Vec2 pos) {
        // The object's name is also the name the control is read by; nothing else here ties it to
        // "BtnAttack" or "JoystickMove".
        auto* go = GameObject::Create(name);
        go->layer = Layers::kUI;
        go->transform()->SetPosition(pos);
        return go->AddComponent<T>();
    }
    // Lets tests give pointer positions in world units, with no dependence on the size of the
    // screen.
    Vec2 Screen(Vec2 world) const { return controls->WorldToScreen(world); }
    Camera* controls = nullptr;
    VirtualButton* attack = nullptr;
    VirtualJoystick* stick = nullptr;
    int downs = 0, ups = 0, clicks = 0;
};

TEST_F(ControlsTest, MousePressesAButtonUntilReleased) {
    // Half a unit off the button's centre, so the hit must come from its area and not its exact
    // position.
    RawInput::SetMousePosition(Screen({105.5f, -2}));
    RawInput::SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(Button("BtnAttack"), (Edges{true, true, false}));
    EXPECT_EQ(downs, 1);
    RawInput::SetMousePosition(Screen({0, 0}));  // slides off: still held
    Frame();
    EXPECT_EQ(Button("BtnAttack"), (Edges{false, true, false}));
    RawInput::SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(Button("BtnAttack"), (Edges{false, false, true}));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);  // let go away from the button

    RawInput::SetMousePosition(Screen({105, -2.5f}));  // down and up between two frames
    RawInput::SetMouseButton(0, true);
    RawInput::SetMouseButton(0, false);
    Frame();
    // A press shorter than a frame must not get lost: it still gives one frame of down and held,
    // and up comes on the next. The click is counted in the first of the two.
    EXPECT_EQ(Button("BtnAttack"), (Edges{true, true, false}));
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(Button("BtnAttack"), (Edges{false, false, true}));

    RawInput::SetMousePosition(Screen({108, 3}));  // a miss
    RawInput::SetMouseButton(0, true);
    Frame();
    EXPECT_FALSE(VirtualInput::Current().GetButton("BtnAttack"));
    RawInput::SetMouseButton(0, false);
    Frame();
}

TEST_F(ControlsTest, JoystickFollowsThePointerWithClampAndDeadZone) {
    auto& in = VirtualInput::Current();
    RawInput::SetMousePosition(Screen({96.5f, -2}));
    RawInput::SetMouseButton(0, true);
    Frame();
    EXPECT_NEAR(in.GetJoystick("JoystickMove").x, 0.75f, 1e-3f);
    EXPECT_EQ(in.GetJoystick("JoystickMove").y, 0.f);
    // The pointer is 12 units above a stick of radius 2. It keeps the stick it pressed, and the
    // value is limited to length 1.
    RawInput::SetMousePosition(Screen({95, 10}));  // far above, outside the base: clamped
    Frame();
    EXPECT_NEAR(in.GetJoystick("JoystickMove").y, 1.f, 1e-4f);
    EXPECT_NEAR(in.GetJoystick("JoystickMove").x, 0.f, 1e-4f);
    // An offset of 0.1 over a radius of 2 is 0.05, which reads as exactly zero. That also matters
    // to MoveWithFallback, where any nonzero stick value shuts out the keyboard.
    RawInput::SetMousePosition(Screen({95.1f, -2}));  // within the dead zone
    Frame();
    EXPECT_EQ(in.GetJoystick("JoystickMove"), Vec2{});
    RawInput::SetMousePosition(Screen({94, -3}));
    Frame();
    EXPECT_LT(in.GetJoystick("JoystickMove").x, 0.f);
    // Letting go centres the stick, even though the pointer still rests away from its middle.
    RawInput::SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(in.GetJoystick("JoystickMove"), Vec2{});
}

TEST_F(ControlsTest, TwoFingersHoldTheJoystickAndAButton) {
    auto& in = VirtualInput::Current();
    // Finger 1 is 2 units left of the stick's centre, the full radius, hence x = -1. The ids keep
    // the fingers apart, so each control follows its own.
    RawInput::SetTouch(1, Screen({93, -2}), true);
    RawInput::SetTouch(2, Screen({105, -2}), true);
    Frame();
    EXPECT_NEAR(in.GetJoystick("JoystickMove").x, -1.f, 1e-4f);
    EXPECT_TRUE(in.GetButtonDown("BtnAttack"));
    // Lifting the second finger must release the button and leave the stick, held by the first, as
    // it was.
    RawInput::SetTouch(2, Screen({105, -2}), false);
    Frame();
    EXPECT_TRUE(in.GetButtonUp("BtnAttack"));
    EXPECT_NEAR(in.GetJoystick("JoystickMove").x, -1.f, 1e-4f);
    EXPECT_EQ(clicks, 1);
    RawInput::SetTouch(1, Screen({93, -2}), false);
    Frame();
    EXPECT_EQ(in.GetJoystick("JoystickMove"), Vec2{});
}

TEST_F(ControlsTest, OnScreenAndScriptedCombineAndHiddenControlsLetGo) {
    auto& in = VirtualInput::Current();
    // A press on a button that is not interactable is ignored. The mouse is let go before the flag
    // is restored, so the next press is a fresh one.
    attack->interactable = false;
    RawInput::SetMousePosition(Screen({105, -2}));
    RawInput::SetMouseButton(0, true);
    Frame();
    EXPECT_FALSE(in.GetButton("BtnAttack"));
    RawInput::SetMouseButton(0, false);
    Frame();
    attack->interactable = true;

    // The pointer still rests on the button from above, so pressing the mouse is enough.
    RawInput::SetMouseButton(0, true);
    Frame();
    in.scripted().SetButton("BtnAttack", true);
    Frame();
    EXPECT_EQ(Button("BtnAttack"), (Edges{false, true, false}));  // already held: no second press
    // The script lets go and the control is hidden in the same frame, with the mouse still down.
    // No source holds the button any longer, so it must report up and not stay stuck.
    in.scripted().SetButton("BtnAttack", false);
    attack->gameObject()->SetActive(false);  // the controls hide while held
    Frame();
    EXPECT_EQ(Button("BtnAttack"), (Edges{false, false, true}));
    // Released while the button is hidden, so showing it again finds no pointer down and gives
    // neither a press nor a late release.
    RawInput::SetMouseButton(0, false);
    Frame();
    attack->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(Button("BtnAttack"), (Edges{false, false, false}));
}

TEST_F(ControlsTest, ButtonColoursShowOnceApplied) {
    attack->normalColor = Color::RGB(255, 0, 0, 128);
    // Assigning the colour changes nothing on screen by itself; it shows after ApplyColors. This
    // check also makes sure the new colour differs from the one shown before, or the last line
    // would prove nothing.
    EXPECT_NE(attack->shownColor(), attack->normalColor);
    attack->ApplyColors();
    EXPECT_EQ(attack->shownColor(), attack->normalColor);
}

}  // namespace
