// Pointer routing: the topmost catching node decides, buttons click only when interactable.
#include "tests/engine/ui_test_util.h"

using namespace ae;
using uitest::UITest;

namespace {

// The fixture adds a helper for buttons that count their clicks. The centre (640, 360) implies a
// 1280x720 screen with y down, and the tap points in these tests are worked out from that.
class HitTest : public UITest {
protected:
    // A counting button centred at the screen centre.
    UIButton* Btn(GameObject* parent, const std::string& name, int& clicks, float w = 200, float h = 100) {
        // The listener holds a reference to the caller's counter, so the counter must outlive any
        // click on the button. Passing the name as the label text too gives the button a "Text"
        // child, which the label test looks up.
        return ui::Button(parent, name, ui::Center(0, 0, w, h), name, Color::White(), [&clicks] { ++clicks; });
    }
    static constexpr Vec2 kCentre{640, 360};
};

// Tap returns whether a button was clicked, so each tap is checked both by its result and by the
// counters, which show where it went.
TEST_F(HitTest, TopmostButtonWins) {
    int below = 0, above = 0, childClicks = 0;
    UICanvas* canvas = ui::Canvas("C");
    UIButton* first = Btn(canvas->gameObject(), "Below", below);
    // Both buttons have the same size and place, so sibling order alone decides between them.
    Btn(canvas->gameObject(), "Above", above);  // later sibling: drawn on top
    EXPECT_TRUE(module().Tap(kCentre));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // A child is drawn over its parent.
    Btn(first->gameObject(), "Child", childClicks, 50, 50);
    // Below has to move over Above first. Its new child would otherwise still lie under Above,
    // since a whole sibling subtree is drawn before the next sibling.
    first->transform()->SetAsLastSibling();
    EXPECT_TRUE(module().Tap(kCentre));
    // The child covers x 615..665 and y 335..385, so the centre hits it and not the parent.
    EXPECT_EQ(childClicks, 1);
    // Outside the child but inside its parent button.
    EXPECT_TRUE(module().Tap({640 + 80, 360}));
    // x = 720 is past the child's edge at 665 but inside the parent, which spans 540..740. This is
    // the first click Below has had, as the two earlier taps went to Above and Child.
    EXPECT_EQ(below, 1);
    // With no button at (10, 10), Tap has nothing to click and says so.
    EXPECT_FALSE(module().Tap({10, 10}));
}

// The second argument of ui::Canvas is the depth and the third the sorting order. Depth is
// compared first, and the sorting order breaks ties.
TEST_F(HitTest, CanvasesOrderByDepthThenSortingOrder) {
    int high = 0, low = 0, ordered = 0;
    UICanvas* top = ui::Canvas("Top", 20);
    Btn(top->gameObject(), "High", high);
    // This canvas is made after Top yet has the lower depth, so the test would fail if creation
    // order decided.
    UICanvas* bottom = ui::Canvas("Bottom", 5);
    Btn(bottom->gameObject(), "Low", low);
    module().Tap(kCentre);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    UICanvas* sorted = ui::Canvas("Sorted", 20, 1);  // same depth, higher sorting order
    Btn(sorted->gameObject(), "Ordered", ordered);
    module().Tap(kCentre);
    EXPECT_EQ(ordered, 1);
    // The count stays at 1 from the first tap: a tap goes to a single button and does not carry on
    // to the canvas beneath.
    EXPECT_EQ(high, 1);

    // The two upper canvases are taken out in different ways, one by its object and one by its
    // component. Both must stop catching for the tap to reach depth 5.
    sorted->gameObject()->SetActive(false);
    top->SetEnabled(false);
    module().Tap(kCentre);
    EXPECT_EQ(low, 1);
}

// Table test of what keeps a panel from catching a tap meant for the button beneath it. Each row
// changes one thing from a common start, in which the panel covers the button and catches.
TEST_F(HitTest, BlockingAndPassingThrough) {
    int clicks = 0;
    UICanvas* canvas = ui::Canvas("C");
    UIButton* button = Btn(canvas->gameObject(), "Btn", clicks);
    // Made after the button, so it lies on top, and it fills the canvas. Being half transparent
    // does not stop it from catching.
    UIImage* cover = ui::Panel(canvas->gameObject(), "Cover", ui::Fill(), Color::Black().WithAlpha(0.5f));

    struct Case {
        const char* what;
        std::function<void()> setup;
        bool clicks;
    };
    // The setups capture the locals by reference and run later inside the loop, so the array must
    // not outlive this function.
    const Case cases[] = {
        {"a panel over the button catches the tap", [] {}, false},
        {"a panel that is no raycast target lets it through", [&] { cover->raycastTarget = false; }, true},
        {"a disabled panel lets it through", [&] { cover->SetEnabled(false); }, true},
        {"an inactive panel lets it through", [&] { cover->gameObject()->SetActive(false); }, true},
        {"a panel in a group that does not block lets it through",
         [&] { ui::Group(cover->gameObject(), 1, true, false); }, true},
        {"an inactive button is ignored, the panel's gap is empty",
         [&] {
             cover->gameObject()->SetActive(false);
             button->gameObject()->SetActive(false);
         },
         false},
    };
    for (const Case& c : cases) {
        // Undo whatever the previous row did, so that the rows do not depend on their order.
        cover->raycastTarget = true;
        cover->SetEnabled(true);
        cover->gameObject()->SetActive(true);
        button->gameObject()->SetActive(true);
        // The group has to be gone before this row's tap, which comes with no frame in between,
        // hence DestroyImmediate. A leftover non-blocking group would let the tap through in the
        // rows after it.
        for (auto* g : cover->gameObject()->GetComponents<UICanvasGroup>()) DestroyImmediate(g);
        c.setup();
        // Zeroed after the setup, so the count covers this row's tap alone.
        clicks = 0;
        module().Tap(kCentre);
        EXPECT_EQ(clicks == 1, c.clicks) << c.what;
    }
}

// Catching and clicking are separate steps: a button that cannot be clicked still takes the tap,
// so nothing below it reacts. The state is switched off by the button's own flag, by a group above
// it and by disabling the component.
TEST_F(HitTest, NonInteractableButtonsCatchButDoNotClick) {
    int top = 0, under = 0;
    UICanvas* canvas = ui::Canvas("C");
    Btn(canvas->gameObject(), "Under", under);
    UIButton* btn = Btn(canvas->gameObject(), "Top", top);

    btn->interactable = false;
    // False means that no click happened, not that nothing was hit. The IsPointerOverUI check
    // below tells the two apart.
    EXPECT_FALSE(module().Tap(kCentre));
    EXPECT_FALSE(btn->Click());
    EXPECT_EQ(top, 0);
    EXPECT_EQ(under, 0) << "the button below must not get a tap aimed at a disabled one";
    EXPECT_TRUE(module().IsPointerOverUI(kCentre));

    btn->interactable = true;
    // The last two arguments are interactable and blocking. The group sits on the canvas object,
    // so it reaches the button through its ancestors while the button's own flag is true again.
    UICanvasGroup* group = ui::Group(canvas->gameObject(), 1, false, true);
    EXPECT_FALSE(btn->IsInteractable());
    EXPECT_FALSE(module().Tap(kCentre));
    // Clicking by path obeys the same rule as a tap and is refused while the group is not
    // interactable.
    EXPECT_FALSE(ui::Click(canvas->gameObject(), "Top"));
    EXPECT_EQ(top, 0);

    group->SetEnabled(false);  // a disabled group has no say
    EXPECT_TRUE(module().Tap(kCentre));
    EXPECT_TRUE(ui::Click(canvas->gameObject(), "Top"));
    // One click from Tap and one from ui::Click; the refused attempts above added none.
    EXPECT_EQ(top, 2);

    btn->SetEnabled(false);  // a disabled button component is no button
    EXPECT_FALSE(btn->Click());
}

TEST_F(HitTest, TapOnLabelReachesItsButton) {
    int clicks = 0;
    UICanvas* canvas = ui::Canvas("C");
    UIButton* b = Btn(canvas->gameObject(), "Btn", clicks);
    // The label lies over the button and becomes the node that is hit. It has no click of its own,
    // so the click must be looked for up through its parents.
    ui::Find<UILabel>(b, "Text")->raycastTarget = true;  // catches, then bubbles up
    EXPECT_TRUE(module().Tap(kCentre));
    EXPECT_EQ(clicks, 1);
}

// The row is 300 high and spans y 210..510, but the mask on its parent leaves 310..410. Hits must
// be cut to that part, or rows scrolled out of sight could still be clicked.
TEST_F(HitTest, MaskClipsHitsOfItsDescendants) {
    int clicks = 0;
    UICanvas* canvas = ui::Canvas("C");
    GameObject* viewport = ui::Node(canvas->gameObject(), "Viewport", ui::Center(0, 0, 100, 100));
    viewport->AddComponent<UIMask>();
    ui::Button(viewport, "Row", ui::Center(0, 0, 100, 300), "", Color::White(), [&] { ++clicks; });
    EXPECT_TRUE(module().Tap(kCentre));
    EXPECT_FALSE(module().Tap({640, 360 + 100}));  // inside the row, outside the viewport
    // The clipped part does not count as UI either, so the point is free for whatever lies behind.
    EXPECT_FALSE(module().IsPointerOverUI({640, 360 + 100}));
    EXPECT_EQ(clicks, 1);
}

// Button A spans x 390..490 and B spans 790..890, both at y 310..410. The pointer id ties a
// release to its press, and the button pressed is the one that hears of the release wherever it
// happens.
TEST_F(HitTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    int a = 0, b = 0, downs = 0, ups = 0;
    UICanvas* canvas = ui::Canvas("C");
    UIButton* left = ui::Button(canvas->gameObject(), "A", ui::Center(-200, 0, 100, 100), "", Color::White(), [&] { ++a; });
    ui::Button(canvas->gameObject(), "B", ui::Center(200, 0, 100, 100), "", Color::White(), [&] { ++b; });
    left->onPointerDown.Subscribe([&] { ++downs; });
    left->onPointerUp.Subscribe([&] { ++ups; });

    module().PointerDown(1, {440, 360});
    EXPECT_TRUE(left->held());
    EXPECT_EQ(left->CurrentTint(), left->pressedColor);
    // Neither button clicks: A was pressed but not released on, and B was released on but not
    // pressed.
    EXPECT_FALSE(module().PointerUp(1, {840, 360}));  // released over the other button
    EXPECT_FALSE(left->held());
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(downs, 1);
    // A gets its pointer-up although the release was over B. Without it A would stay held and keep
    // its pressed tint.
    EXPECT_EQ(ups, 1);

    module().PointerDown(1, {440, 360});
    // The pointer may move a little between press and release; (445, 365) is still on A.
    EXPECT_TRUE(module().PointerUp(1, {445, 365}));
    EXPECT_EQ(a, 1);

    // Deactivated while held: the release does nothing.
    module().PointerDown(2, {440, 360});
    // The press is already recorded for pointer 2, so the release has to look at the button's
    // state again before it clicks.
    left->gameObject()->SetActive(false);
    EXPECT_FALSE(module().PointerUp(2, {440, 360}));
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(module().PointerUp(7, {440, 360}));  // a release without a press
}

// The same press and release rules, driven through RawInput and whole frames. BeginFrame opens the
// next frame's input, the setters fill it, and Frame lets the module read it; this order must hold
// in each step.
TEST_F(HitTest, MouseAndTouchesFromRawInput) {
    int clicks = 0;
    UICanvas* canvas = ui::Canvas("C");
    Btn(canvas->gameObject(), "Btn", clicks);
    Frame();

    RawInput::BeginFrame();
    RawInput::SetMousePosition(kCentre);
    RawInput::SetMouseButton(0, true);
    Frame();
    EXPECT_TRUE(module().PressStartedOverUI(UIModule::kMousePointer));
    EXPECT_TRUE(module().IsMouseOverUI());
    // The press alone does not click. The click comes with the release in the next frame.
    EXPECT_EQ(clicks, 0);
    RawInput::BeginFrame();
    RawInput::SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    // The record of where a press began ends with its release.
    EXPECT_FALSE(module().PressStartedOverUI(UIModule::kMousePointer));

    // Press and release between two frames still clicks.
    RawInput::BeginFrame();
    RawInput::SetMouseButton(0, true);
    // The button ends this frame up, just as it began, so comparing the state between frames would
    // miss the tap. The press and the release within the frame have to be noticed themselves.
    RawInput::SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 2);

    // A press away from the UI is not over it (the joystick's case).
    RawInput::BeginFrame();
    RawInput::SetMousePosition({50, 650});
    RawInput::SetMouseButton(0, true);
    Frame();
    EXPECT_FALSE(module().PressStartedOverUI(UIModule::kMousePointer));
    EXPECT_FALSE(module().IsMouseOverUI());
    RawInput::BeginFrame();
    // Let go away from the UI as well, so the mouse is up before the touch steps; the count stays
    // at 2.
    RawInput::SetMouseButton(0, false);
    Frame();

    // Touches.
    RawInput::BeginFrame();
    // The touch id 3 serves as the pointer id in the query below. The last argument says whether
    // the finger is down.
    RawInput::SetTouch(3, kCentre, true);
    Frame();
    EXPECT_TRUE(module().PressStartedOverUI(3));
    RawInput::BeginFrame();
    RawInput::SetTouch(3, kCentre, false);
    Frame();
    // Two clicks from the mouse and one from the touch; the press away from the button added none.
    EXPECT_EQ(clicks, 3);
}

// A close button may remove the whole canvas from inside its own click. The module must therefore
// not touch the button or canvas after the listeners have run, and must drop them from its hit
// tests at once.
TEST_F(HitTest, ClickHandlerMayDestroyTheCanvas) {
    UICanvas* canvas = ui::Canvas("C");
    GameObject* root = canvas->gameObject();
    int clicks = 0;
    // A second listener beside the counting one. It captures the root by value, as the button it
    // hangs on is destroyed during the call.
    Btn(root, "Close", clicks)->onClick.Subscribe([root] { DestroyImmediate(root); });
    EXPECT_TRUE(module().Tap(kCentre));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(module().IsPointerOverUI(kCentre));
    // A full frame must also run with the canvas gone, so no pointer state may still refer to it.
    Frame();
}

// Cloning a node copies its layout but not its listeners. A copied listener would make each row
// made from a template repeat the template's action.
TEST_F(HitTest, TemplateClonesKeepNoListeners) {
    int clicks = 0;
    UICanvas* canvas = ui::Canvas("C");
    UIButton* b = Btn(canvas->gameObject(), "Row", clicks);
    GameObject* copy = Instantiate(b->gameObject(), {0, 0}, 0, canvas->transform());
    auto* cb = copy->GetComponent<UIButton>();
    // Stops the test here if the component was not copied, as the lines below use the pointer.
    ASSERT_NE(cb, nullptr);
    EXPECT_TRUE(cb->onClick.Empty());
    // Equal rectangles make sure that the tap below lands on the copy, which is the later sibling.
    EXPECT_EQ(copy->GetComponent<UIRect>()->ScreenRect(), b->GetComponent<UIRect>()->ScreenRect());
    EXPECT_TRUE(module().Tap(kCentre));  // the copy is on top and has no listener
    // Tap returned true although no listener ran: its result tells that a button was clicked, not
    // that anyone listened.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
