// SDL events reach RawInput and the pause notice (only SDL's event queue is started).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/raw_input.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sdl_events.h"

namespace {

using namespace ae;

// Pushes hand-made events into SDL's queue and checks what SdlEvents makes of them. The fixture's
// Poll opens a RawInput frame and then drains the queue; the tests read keys, mouse, touches and
// wheel back from RawInput, and pause notices from a behaviour living in the world. RawInput is
// shared by the whole process, so the fixture resets it before and after a test. Poll returns
// false once a quit event has come.
struct PauseLog : public Behaviour {
    std::vector<bool> notices;
    void OnApplicationPause(bool p) override { notices.push_back(p); }
};

class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Starting SDL may queue events of its own, and a test must see only those it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        RawInput::Reset();
        log = GameObject::Create("Log")->AddComponent<PauseLog>();
    }
    void TearDown() override {
        RawInput::Reset();
        SDL_Quit();
    }
    void PushWindow(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }
    bool Poll() {
        // The frame has to begin before the events are read: the other way round, new presses and
        // wheel travel would be aged before a test could look at them.
        RawInput::BeginFrame();
        return events.Poll(renderer, world);
    }
    World world;
    NullRenderer renderer;
    SdlEvents events;
    PauseLog* log = nullptr;
};

TEST_F(SdlEventsTest, MinimiseAndFocusLossPauseOnceAndResume) {
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);  // still paused: no second notice
    EXPECT_TRUE(Poll());
    EXPECT_EQ(log->notices, std::vector<bool>{true});
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(Poll());
    EXPECT_EQ(log->notices, std::vector<bool>{true}) << "focus has not come back yet";
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Poll());
    EXPECT_EQ(log->notices, (std::vector<bool>{true, false}));
}

TEST_F(SdlEventsTest, KeysMouseAndQuit) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_Z;
    SDL_PushEvent(&e);
    e.key.keysym.scancode = SDL_SCANCODE_LEFT;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so e can be used again, but SDL_Event is a union: the key's
    // fields must be cleared before it becomes a mouse event.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 300;
    e.button.y = 200;
    SDL_PushEvent(&e);
    EXPECT_TRUE(Poll());
    EXPECT_TRUE(RawInput::GetKeyDown(Key::Z));
    EXPECT_TRUE(RawInput::GetKey(Key::Left));
    EXPECT_TRUE(RawInput::MouseButtonDown(0));
    EXPECT_EQ(RawInput::MousePosition(), (Vec2{300, 200}));

    // A finger's copy as a mouse event is left out; a repeat is not a new press.
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.repeat = 1;
    e.key.keysym.scancode = SDL_SCANCODE_X;
    SDL_PushEvent(&e);
    EXPECT_TRUE(Poll());
    // Still held from the press in the first poll, as the finger's release was left out.
    EXPECT_TRUE(RawInput::MouseButton(0));
    EXPECT_FALSE(RawInput::GetKey(Key::X));

    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(Poll());
}

TEST_F(SdlEventsTest, FingersBecomeTouches) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 987654321;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    EXPECT_TRUE(Poll());
    ASSERT_EQ(RawInput::Touches().size(), 1u);
    // Copied, because the next poll changes the list.
    const Touch t = RawInput::Touches()[0];
    EXPECT_TRUE(t.pressedThisFrame);
    // SDL gives finger positions as fractions of the window: 0.5 x 1280 and 0.25 x 720.
    EXPECT_EQ(t.position, (Vec2{640, 180}));
    // Only the type changes, so the release carries the same finger id as the press.
    e.type = SDL_FINGERUP;
    SDL_PushEvent(&e);
    EXPECT_TRUE(Poll());
    ASSERT_EQ(RawInput::Touches().size(), 1u);
    EXPECT_TRUE(RawInput::Touches()[0].releasedThisFrame);
    EXPECT_EQ(RawInput::Touches()[0].id, t.id);
}

TEST_F(SdlEventsTest, WheelNotchesAddUpForOneFrame) {
    auto wheel = [](int x, int y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = x;
        e.wheel.y = y;
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    };
    wheel(0, 1, SDL_MOUSEWHEEL_NORMAL);
    wheel(0, 2, SDL_MOUSEWHEEL_NORMAL);
    wheel(1, 1, SDL_MOUSEWHEEL_FLIPPED);  // natural scrolling: reported reversed
    EXPECT_TRUE(Poll());
    // The flipped event counts with both signs turned: x is 0 + 0 - 1, y is 1 + 2 - 1.
    EXPECT_EQ(RawInput::MouseWheel(), (Vec2{-1, 2}));
    EXPECT_TRUE(Poll());
    EXPECT_EQ(RawInput::MouseWheel(), (Vec2{0, 0})) << "the travel lasts one frame";
}

TEST(SdlEventsMap, ScancodesToKeys) {
    EXPECT_EQ(SdlEvents::MapScancode(SDL_SCANCODE_A), Key::A);
    EXPECT_EQ(SdlEvents::MapScancode(SDL_SCANCODE_Z), Key::Z);
    EXPECT_EQ(SdlEvents::MapScancode(SDL_SCANCODE_0), Key::Num0);
    EXPECT_EQ(SdlEvents::MapScancode(SDL_SCANCODE_9), Key::Num9);
    EXPECT_EQ(SdlEvents::MapScancode(SDL_SCANCODE_F12), Key::F12);
    EXPECT_EQ(SdlEvents::MapScancode(SDL_SCANCODE_SPACE), Key::Space);
    EXPECT_EQ(SdlEvents::MapScancode(SDL_SCANCODE_ESCAPE), Key::Escape);
    EXPECT_EQ(SdlEvents::MapScancode(SDL_SCANCODE_CAPSLOCK), Key::Unknown);
}

}  // namespace
