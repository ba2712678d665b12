// Scroll views: drags and wheel notches move the content within its ends, a press that drags
// does not click, grids place cells on demand, and the recycling view reuses its row views.
#include "tests/engine/ui_test_util.h"

using namespace ae;
using uitest::UITest;

namespace {

// The fixture builds one scroll view and drags it through the module. Offsets count how far the
// content has been scrolled, from 0 at the top or left up to content size minus viewport size, and
// tests without other sizes use the 400x300 viewport of View.
class ScrollTest : public UITest {
protected:
    // A 400x300 viewport in the screen's centre (screen rectangle x 440..840, y 210..510).
    UIScrollView* View(Vec2 contentSize, bool vertical = true, bool horizontal = false) {
        // Kept in the fixture so that table tests can destroy the canvas after each row.
        canvas = ui::Canvas("C");
        return ui::ScrollView(canvas->gameObject(), "View", ui::Center(0, 0, 400, 300), contentSize, vertical,
                              horizontal);
    }
    // Presses, moves in equal steps and releases at the last point. No frame runs in between, so
    // the offset follows from the pointer events alone.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        module().PointerDown(1, from);
        // The cast keeps i / steps from being an integer division, which would give 0 until the
        // last step.
        for (int i = 1; i <= steps; ++i) module().PointerMove(1, from + (to - from) * (static_cast<float>(i) / steps));
        module().PointerUp(1, to);
    }
    UICanvas* canvas = nullptr;
    static constexpr Vec2 kMid{640, 360};
};

// The content is 1000x1000 in a 400x300 viewport, so the offset runs to (600, 700). Dragging up
// gives a positive y offset, because the content follows the pointer and shows what lies below.
TEST_F(ScrollTest, DragsMoveTheContentWithThePointerAndStopAtTheEnds) {
    struct Case {
        const char* name;
        bool vertical, horizontal;
        Vec2 drag;      // screen pixels, y down
        Vec2 expected;  // offset afterwards
    };
    // In the last row both axes are handled on their own: x asks for 1000 and stops at 600, while
    // y moves by its 50.
    const Case cases[] = {
        {"up shows what lies below", true, false, {0, -100}, {0, 100}},
        {"down at the top stays", true, false, {0, 100}, {0, 0}},
        {"far up stops at the bottom", true, false, {0, -2000}, {0, 700}},
        {"sideways on a vertical view", true, false, {-150, 0}, {0, 0}},
        {"left on a horizontal view", false, true, {-150, -50}, {150, 0}},
        {"both axes", true, true, {-1000, -50}, {600, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIScrollView* s = View({1000, 1000}, c.vertical, c.horizontal);
        // With inertia off the offset is the drag alone and not a glide added to it.
        s->inertia = false;
        Drag(kMid, kMid + c.drag);
        EXPECT_EQ(s->offset(), c.expected);
        // The signs differ because anchored positions are y up: scrolling right moves the content
        // left, scrolling down moves it up.
        EXPECT_EQ(s->content->anchoredPosition, (Vec2{-c.expected.x, c.expected.y}));
        // The frame after Destroy clears the old view away. It would otherwise lie at the same
        // place as the next row's view and could take its drag.
        Destroy(canvas->gameObject());
        Frame();
    }
}

// Content 200 high in a viewport of 300 would give a negative range, which has to count as 0 for
// both drags and the wheel.
TEST_F(ScrollTest, ContentSmallerThanTheViewportDoesNotMove) {
    UIScrollView* s = View({400, 200});
    Drag(kMid, kMid - Vec2{0, 200});
    module().Wheel(kMid, {0, -3});
    EXPECT_EQ(s->offset(), (Vec2{0, 0}));
    EXPECT_EQ(s->MaxOffset(), (Vec2{0, 0}));
    // The range is zero here, so the position must be given as 0 and not come from a division by
    // that range.
    EXPECT_EQ(s->normalizedPosition(), (Vec2{0, 0}));
}

TEST_F(ScrollTest, WheelScrollsTheViewUnderTheMouse) {
    UIScrollView* s = View({400, 1000});
    s->wheelStep = 50;
    RawInput::SetMousePosition(kMid);
    // Three notches of 50 move the offset to 150. A negative wheel value raises the offset.
    RawInput::AddMouseWheel({0, -3});  // toward the player: down the list
    Frame();
    EXPECT_EQ(s->offset(), (Vec2{0, 150}));
    // Starts fresh input, so the three notches of the last frame do not count again: 150 - 50 =
    // 100.
    RawInput::BeginFrame();
    RawInput::AddMouseWheel({0, 1});
    Frame();
    EXPECT_EQ(s->offset(), (Vec2{0, 100}));
    // Clamped, and only over the view.
    EXPECT_TRUE(module().Wheel(kMid, {0, -100}));
    // 100 notches would ask for 5000 more; the end is at 1000 - 300 = 700.
    EXPECT_EQ(s->offset(), (Vec2{0, 700}));
    // No view lies under (10, 10), so the notch is not used, and the result tells the caller so.
    EXPECT_FALSE(module().Wheel({10, 10}, {0, 5}));
    EXPECT_EQ(s->offset(), (Vec2{0, 700}));
    EXPECT_FLOAT_EQ(s->normalizedPosition().y, 1);
}

// An ordinary mouse wheel turns on one axis, so a view that scrolls only sideways applies it to x:
// 2 notches of 40 give 80.
TEST_F(ScrollTest, ASidewaysViewTakesTheVerticalWheel) {
    UIScrollView* s = View({2000, 300}, false, true);
    s->wheelStep = 40;
    module().Wheel(kMid, {0, -2});
    EXPECT_EQ(s->offset(), (Vec2{80, 0}));
    s->SetNormalizedPosition({0.5f, 0.5f});
    // Half of the x range, 2000 - 400 = 1600, is 800. The content is as high as the viewport, so
    // the y half is half of nothing.
    EXPECT_EQ(s->offset(), (Vec2{800, 0}));
}

// A press on a button inside a scroll view can become a click or a drag, never both. The pointer's
// distance from the press decides, and once it is a drag the button is let go without a click.
TEST_F(ScrollTest, APressThatDragsPastTheThresholdScrollsAndDoesNotClick) {
    struct Case {
        const char* name;
        float move;  // screen pixels, straight up
        bool clicks;
    };
    // Taken from the module, so the rows follow if the threshold changes. A move of exactly t
    // still clicks; the distance has to be larger to become a drag.
    const float t = UIModule::kDragThreshold;
    const Case cases[] = {{"still", 0, true}, {"within the threshold", t, true}, {"past it", t + 1, false},
                          {"far", 120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIScrollView* s = View({400, 1000});
        s->inertia = false;
        int clicks = 0, ups = 0;
        UIButton* b = ui::Button(s->content->gameObject(), "Cell", ui::Anchor({0, 1}, {0, 0}, {400, 100}), "",
                                 Color::White(), [&clicks] { ++clicks; });
        b->onPointerUp.Subscribe([&ups] { ++ups; });
        // The cell spans y 210..310. In the last row the pointer ends at y 140, above the
        // viewport, and the drag still goes on.
        Vec2 at{640, 260};  // on the cell
        module().PointerDown(1, at);
        EXPECT_TRUE(b->held());
        module().PointerMove(1, at - Vec2{0, c.move});
        // The button is let go during the move and does not wait for the release.
        EXPECT_EQ(b->held(), c.clicks) << "a drag lets the button go at once";
        EXPECT_EQ(module().IsDragging(1), !c.clicks);
        EXPECT_EQ(module().PointerUp(1, at - Vec2{0, c.move}), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        // One pointer-up in each row, whether it came from the drag or from the release. A second
        // one on release would tell listeners of a press that had already ended.
        EXPECT_EQ(ups, 1);
        // A drag scrolls by the full distance from the press; the part used to pass the threshold
        // is not lost. Below the threshold the content stays still.
        EXPECT_EQ(s->offset().y, c.clicks ? 0.f : c.move);
        Destroy(canvas->gameObject());
        Frame();
    }
}

TEST_F(ScrollTest, MouseAndTouchDragsComeFromRawInput) {
    UIScrollView* s = View({400, 1000});
    // Frames run between the inputs here, so a glide would spoil the exact offsets.
    s->inertia = false;
    RawInput::SetMousePosition(kMid);
    RawInput::SetMouseButton(0, true);
    Frame();
    // The button stays down while the position changes, from y 360 to 260 over three frames, which
    // scrolls by 100.
    for (float y : {340.f, 300.f, 260.f}) {
        RawInput::BeginFrame();
        RawInput::SetMousePosition({640, y});
        Frame();
    }
    EXPECT_EQ(s->offset(), (Vec2{0, 100}));
    RawInput::BeginFrame();
    RawInput::SetMouseButton(0, false);
    Frame();
    EXPECT_FALSE(module().IsDragging(UIModule::kMousePointer));

    RawInput::BeginFrame();
    // A touch scrolls the same view by the same rules. Moving 60 down takes the offset from 100
    // back to 40.
    RawInput::SetTouch(7, kMid, true);
    Frame();
    RawInput::BeginFrame();
    RawInput::SetTouch(7, kMid + Vec2{0, 60}, true);
    Frame();
    RawInput::BeginFrame();
    RawInput::SetTouch(7, kMid + Vec2{0, 60}, false);
    Frame();
    EXPECT_EQ(s->offset(), (Vec2{0, 40}));
}

// Inertia is left on here. The view learns its speed from moves spread over frames, keeps going
// after the release and slows down.
TEST_F(ScrollTest, ALetGoDragGlidesThenStopsWithinTheEnds) {
    UIScrollView* s = View({400, 3000});
    module().PointerDown(1, kMid);
    for (int i = 1; i <= 5; ++i) {
        module().PointerMove(1, kMid - Vec2{0, 30.f * i});
        // A frame after each move lets time pass, without which 30 pixels would give no speed.
        Frame();
    }
    module().PointerUp(1, kMid - Vec2{0, 150});
    float released = s->offset().y;
    EXPECT_GT(s->velocity().y, 0);
    for (int i = 0; i < 30; ++i) Frame();
    float glided = s->offset().y;
    EXPECT_GT(glided, released);
    for (int i = 0; i < 600; ++i) Frame();
    // Exactly zero and not merely small: the glide has to end, or the content would creep on for
    // good.
    EXPECT_EQ(s->velocity(), (Vec2{0, 0}));
    EXPECT_LE(s->offset().y, s->MaxOffset().y);

    // Content that shrinks brings the offset back within the ends.
    s->content->sizeDelta = {400, 500};
    Frame();
    EXPECT_EQ(s->offset(), (Vec2{0, 200}));
}

// A grid numbers its active children in order and works out their rectangles when asked: no frame
// runs in this test, yet the places are right. It also sets the content height from the number of
// rows.
TEST_F(ScrollTest, GridPlacesActiveChildrenInRowsAndFitsItsHeight) {
    // The height is left at 0 because the grid is to set it.
    UIScrollView* s = View({400, 0});
    GameObject* content = s->content->gameObject();
    UIGridLayout* g = ui::Grid(content, {80, 90}, 4, {10, 5});
    g->paddingLeft = 5;
    g->paddingTop = 2;
    std::vector<GameObject*> cells;
    // The odd position and size must be overridden by the grid; a cell that kept them would lie
    // far off.
    for (int i = 0; i < 10; ++i) cells.push_back(ui::Node(content, "Cell" + std::to_string(i), ui::Center(999, 999, 1, 1)));
    cells[1]->SetActive(false);  // takes no cell: the others close up

    struct Case {
        int cell;
        Rect screen;  // viewport top-left is (440, 210)
    };
    // Cell 1 takes no slot, so cell i after it has slot i - 1. Cell 9 is in slot 8, row 2, column
    // 0: x = 440 + 5 = 445 and y = 210 + 2 + 2 * (90 + 5) = 402.
    const Case cases[] = {
        {0, {445, 212, 80, 90}},
        {2, {535, 212, 80, 90}},
        {5, {445, 307, 80, 90}},  // the second row: slots 4..7
        {9, {445, 402, 80, 90}},  // slot 8 starts the third row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        Rect r = cells[c.cell]->GetComponent<UIRect>()->ScreenRect();
        EXPECT_FLOAT_EQ(r.x, c.screen.x);
        EXPECT_FLOAT_EQ(r.y, c.screen.y);
        EXPECT_FLOAT_EQ(r.w, c.screen.w);
        EXPECT_FLOAT_EQ(r.h, c.screen.h);
    }
    // Three rows: 2 + 3 * 90 + 2 * 5.
    EXPECT_FLOAT_EQ(s->ContentSize().y, 282);
    // 282 is less than the viewport's 300, so there is nothing to scroll yet.
    EXPECT_FLOAT_EQ(s->MaxOffset().y, 0);
    // The hit test and the drawing see the same places, also after scrolling.
    ui::Button(cells[9], "Btn", ui::Fill(), "", Color::White());
    EXPECT_EQ(module().Raycast({450, 410}).target, ui::Find(cells[9], "Btn"));
    // Eight more make 17 active cells in five rows, 2 + 5 * 90 + 4 * 5 = 472 high. That gives a
    // range of 172, enough for the offset of 100 set next.
    for (int i = 0; i < 8; ++i) ui::Node(content, "More" + std::to_string(i));
    s->SetOffset({0, 100});
    EXPECT_FLOAT_EQ(cells[9]->GetComponent<UIRect>()->ScreenRect().y, 302);
    // The cell moved from y 402 to 302, so the point that hits it moves by the same 100.
    EXPECT_EQ(module().Raycast({450, 310}).target, ui::Find(cells[9], "Btn"));
}

// Rows of a fixed height; each view remembers the row it was last filled for.
class Rows : public Behaviour, public UIRecyclingDataSource {
public:
    int count = 81;
    float height = 90;
    GameObject* rowTemplate = nullptr;
    // Grows with each fill and is not reset here. Tests read it to see which rows were asked for
    // and how often, and clear it themselves.
    std::vector<int> filled;
    int GetNumberOfCells(UIRecyclingScrollView&) override { return count; }
    float GetCellViewSize(UIRecyclingScrollView&, int) override { return height; }
    GameObject* GetCellView(UIRecyclingScrollView& s, int row) override {
        // The scroller supplies the view, reused or newly made from the template. The source must
        // therefore set anew whatever differs from row to row, here the name, since a reused view
        // still has its old one.
        GameObject* v = s.GetCellView(rowTemplate);
        v->name = "Row " + std::to_string(row);
        filled.push_back(row);
        return v;
    }
};

// Puts a source of 81 rows, each 90 high, behind a 450x450 view with its top at y 135. Exactly
// five rows fit when the offset is a multiple of 90, and six show in between.
class RecyclingTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        canvas = ui::Canvas("C");
        scroller = ui::RecyclingScrollView(canvas->gameObject(), "Grid", ui::Center(0, 0, 450, 450));
        scroller->inertia = false;
        // The source has an object of its own, so a test can destroy it and leave the scroller in
        // place.
        rows = GameObject::Create("Source")->AddComponent<Rows>();
        rows->rowTemplate = ui::Node(canvas->gameObject(), "RowTemplate");
        ui::Label(rows->rowTemplate, "Name", ui::Fill(), "row");
        // The template itself is hidden. The views made from it must be switched on, which Shown
        // checks.
        rows->rowTemplate->SetActive(false);
        // Comes last, so the source already has its template whenever the scroller first asks it
        // for a row.
        scroller->SetDataSource(rows);
    }
    // The rows in sight, top first.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (auto& [row, view] : scroller->activeCellViews()) {
            EXPECT_TRUE(view->activeSelf());
            // Compares the name that the source wrote with the row the scroller keeps the view
            // under, which would catch a reused view that was not filled again.
            EXPECT_EQ(view->name, "Row " + std::to_string(row));
            out.push_back(row);
        }
        return out;
    }
    UIRecyclingScrollView* scroller = nullptr;
    Rows* rows = nullptr;
};

TEST_F(RecyclingTest, EightyOneRowsReuseAHandfulOfViews) {
    scroller->ReloadData(0);
    EXPECT_EQ(scroller->NumberOfCells(), 81);
    EXPECT_FLOAT_EQ(scroller->ContentSize().y, 81 * 90);
    // Row 5 begins at 450, exactly at the viewport's lower edge, and does not count as in sight.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The number of views made for the first five rows, the measure for reuse below.
    int made = scroller->CreatedCellViews();

    // Through the whole list a row at a time, and back.
    for (int i = 0; i < 81 * 2; ++i) module().Wheel(kMid, {0, -1.5f});
    // The notches add up to more than the list needs, and the offset stops at 81 * 90 - 450 =
    // 6840.
    EXPECT_FLOAT_EQ(scroller->normalizedPosition().y, 1);
    EXPECT_EQ(Shown(), (std::vector<int>{76, 77, 78, 79, 80}));
    for (int i = 0; i < 81 * 2; ++i) module().Wheel(kMid, {0, 1.5f});
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    // One more than the five is allowed, because a sixth row shows while the offset lies between
    // two rows.
    EXPECT_LE(scroller->CreatedCellViews(), made + 1) << "views are reused, not made per row";
    for (int r = 0; r < 81; ++r)
        EXPECT_NE(std::find(rows->filled.begin(), rows->filled.end(), r), rows->filled.end()) << r;

    // Between rows: a part-shown row at each edge counts.
    scroller->SetOffset({0, 45});
    // The viewport covers 45..495 of the content: the second half of row 0 up to the first half of
    // row 5.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // A row view sits at its row's place.
    Rect r = scroller->CellViewAt(1)->GetComponent<UIRect>()->ScreenRect();
    // Viewport top 135, plus 90 for the row above, less the 45 scrolled.
    EXPECT_FLOAT_EQ(r.y, 135 + 90 - 45);
    EXPECT_FLOAT_EQ(r.h, 90);
    EXPECT_FLOAT_EQ(r.w, 450);
}

// ReloadData asks for the row count again and takes a position from 0 at the top to 1 at the end.
// It must work when the new list is shorter than the viewport or empty.
TEST_F(RecyclingTest, ReloadAtAPosition) {
    struct Case {
        float position;
        int count;
        std::vector<int> shown;
        float offset;
    };
    // Half of the range of 6840 is 3420, which is 38 rows of 90, so row 38 lies exactly at the
    // top. Three rows are 270 high, less than the viewport, so position 1 still means offset 0.
    const Case cases[] = {
        {0, 81, {0, 1, 2, 3, 4}, 0},
        {1, 81, {76, 77, 78, 79, 80}, 81 * 90 - 450},
        {0.5f, 81, {38, 39, 40, 41, 42}, (81 * 90 - 450) * 0.5f},
        {1, 3, {0, 1, 2}, 0},  // fewer rows than the viewport holds
        {0.5f, 0, {}, 0},
        {7, 81, {76, 77, 78, 79, 80}, 81 * 90 - 450},  // past the end: the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        rows->count = c.count;
        scroller->ReloadData(c.position);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FLOAT_EQ(scroller->offset().y, c.offset);
    }
    // Every reload refills the rows in sight.
    rows->filled.clear();
    rows->count = 81;
    scroller->ReloadData(0);
    scroller->ReloadData(0);
    // Two reloads of five rows. The second asks for the same rows at the same place and must still
    // fill them, as their data may have changed.
    EXPECT_EQ(rows->filled.size(), 10u);
}

TEST_F(RecyclingTest, ContentPlacedByCodeAndAGoneSourceAreSafe) {
    scroller->ReloadData(0);
    // Set on the content directly and not through SetOffset, so the scroller has to notice the
    // move during the next frame.
    scroller->content->anchoredPosition = {0, 900};  // row 10 at the top
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{10, 11, 12, 13, 14}));
    // A row view destroyed by someone else is made again.
    Destroy(scroller->CellViewAt(11));
    Frame();
    // The viewport now covers 905..1355, and row 15 begins at 1350, so it shows by 5. Shown also
    // reads the view of row 11, which must be a new one by now.
    scroller->SetOffset({0, 905});
    EXPECT_EQ(Shown(), (std::vector<int>{10, 11, 12, 13, 14, 15}));

    // The scroller was given this source and is not told that it goes away; it has to find that
    // out before it next asks for a row.
    Destroy(rows->gameObject());
    Frame();
    scroller->SetOffset({0, 2000});  // nothing asked of a destroyed source
    scroller->ReloadData(0.5f);
    // A reload without a source leaves an empty list and does not keep the old 81 rows.
    EXPECT_EQ(scroller->NumberOfCells(), 0);
    EXPECT_TRUE(Shown().empty());
}

// World positions here are y up from the bottom-left corner of the screen, and a node's local
// points are counted from its pivot in its own unscaled units.
TEST_F(ScrollTest, PositionsConvertBetweenNodes) {
    canvas = ui::Canvas("C");
    GameObject* a = ui::Node(canvas->gameObject(), "A", ui::Anchor({0, 0}, {100, 50}, {200, 100}));  // pivot at (100, 50)
    GameObject* b = ui::Node(canvas->gameObject(), "B", ui::Center(0, 0, 300, 300));                  // pivot at (640, 360)
    b->transform()->localScale = {2, 2};
    GameObject* c = ui::Node(b, "C", ui::Anchor({1, 1}, {-10, -10}, {40, 20}));
    // The position places the pivot relative to the anchor, so changing the pivot moves the
    // rectangle and leaves the pivot point at (-10, -10) from B's top-right corner.
    c->GetComponent<UIRect>()->pivot = {0, 1};

    EXPECT_EQ(UIRect::WorldPosition(a), (Vec2{100, 50}));
    EXPECT_EQ(UIRect::WorldPosition(b), (Vec2{640, 360}));
    // C's pivot: 140 units right and up of B's centre, doubled by B's scale.
    EXPECT_EQ(UIRect::WorldPosition(c), (Vec2{640 + 280, 360 + 280}));
    // (740 - 640, 300 - 360) = (100, -60), halved by B's scale of 2.
    EXPECT_EQ(UIRect::WorldToLocal(b, {740, 300}), (Vec2{50, -30}));
    // Goes through the world: (10, 10) in A is (110, 60), and (110 - 640, 60 - 360) halved is
    // (-265, -150).
    EXPECT_EQ(UIRect::ConvertPoint(a, b, {10, 10}), (Vec2{-265, -150}));
    // C's pivot at (920, 640) less A's at (100, 50); A has no scale to divide by.
    EXPECT_EQ(UIRect::ConvertPoint(c, a, {0, 0}), (Vec2{820, 590}));
    // Round trips, and the screen's y-down points.
    Vec2 p{13, -7};
    // The way out doubles the point by the scale of C's parent, to (946, 626), and the way back
    // must halve it again.
    EXPECT_EQ(UIRect::WorldToLocal(c, UIRect::LocalToWorld(c, p)), p);
    // Only y is turned over: 720 - 670 = 50.
    EXPECT_EQ(UIRect::ScreenToWorld({100, 670}), (Vec2{100, 50}));
    EXPECT_EQ(UIRect::WorldToScreen(UIRect::WorldPosition(a)), (Vec2{100, 670}));

    // A local rectangle: the lower-left corner from the pivot.
    Rect lr = c->GetComponent<UIRect>()->LocalRect();
    EXPECT_EQ(lr.x, 0);
    // C's pivot is its top-left corner, so the lower edge lies 20 below it, at -20.
    EXPECT_EQ(lr.y, -20);
    EXPECT_EQ(lr.w, 40);
    EXPECT_EQ(lr.h, 20);
    Rect lb = b->GetComponent<UIRect>()->LocalRect();  // its own units: the scale plays no part
    EXPECT_EQ(lb.x, -150);
    EXPECT_EQ(lb.y, -150);
    EXPECT_EQ(lb.w, 300);
}

// Two kinds of grey must be told apart by eye: Locked takes the colour out entirely, Trial leaves
// a little of it.
TEST(GreyLooks, LockedAndTrialAreToldApart) {
    const Color c = Color::RGB(220, 80, 40);
    Color locked = UIImage::Greyed(c, UIGreyLook::Locked), trial = UIImage::Greyed(c, UIGreyLook::Trial);
    EXPECT_EQ(locked, c.Grey());
    EXPECT_NE(trial, locked);
    EXPECT_GT(trial.r, trial.b) << "a trace of the colour is kept";
    // The gap between red and blue shrinks but stays above zero, so the tint is weaker than in the
    // full colour.
    EXPECT_LT(trial.r - trial.b, c.r - c.b);
    UIImage img;
    // Choosing a look does not turn grey on; the flag set below does that, and InMaterial consults
    // the look only then.
    img.greyLook = UIGreyLook::Trial;
    EXPECT_EQ(img.InMaterial(c), c) << "no grey until asked";
    img.grey = true;
    EXPECT_EQ(img.InMaterial(c), trial);
}

}  // namespace
