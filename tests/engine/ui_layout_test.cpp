// Rect layout: anchors, pivots, offsets and scale, resolved to screen rectangles (y down).
#include "tests/engine/ui_test_util.h"

using namespace ae;
using uitest::UITest;

namespace {

// One row of the layout table. Anchors are fractions of the parent measured from its bottom-left
// corner, and pos is y up, while the expected rectangle is on screen with y down. The size is
// added to the span between the anchors: with both anchors equal it is the full size, and with a
// stretched node it is the difference from the parent.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // screen, inside a 400x200 parent whose top-left is at (100, 50)
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LayoutCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam to the usual UI fixture, so the table rows run with the same
// set-up as the plain tests.
class RectLayout : public UITest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, ResolvesAgainstTheParentRect) {
    const LayoutCase& c = GetParam();
    UICanvas* canvas = ui::Canvas("C");
    // Parent: 400x200 with its top-left corner at screen (100, 50).
    GameObject* parent = ui::Node(canvas->gameObject(), "P", ui::Anchor({0, 1}, {100, -50}, {400, 200}));
    // The expected rectangles are all counted from this parent, so the test stops if it is
    // misplaced. Its y offset is -50 because layout offsets point up.
    ASSERT_EQ(parent->GetComponent<UIRect>()->ScreenRect(), (Rect{100, 50, 400, 200}));
    GameObject* child = ui::Node(parent, "Child", {c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size});
    Rect r = child->GetComponent<UIRect>()->ScreenRect();
    // The sides are compared one by one with a small float tolerance, so a failure names the side
    // that is off.
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.name;
    EXPECT_FLOAT_EQ(r.w, c.expected.w) << c.name;
    EXPECT_FLOAT_EQ(r.h, c.expected.h) << c.name;
}

// Worked row, the insets: the size is 400 - 40 = 360 by 200 - 60 = 140. The centre moves from
// (200, 100) to (190, 90), y up, which puts the left edge at 10 and the top at 160, 40 below the
// parent's top. On screen that is (110, 90). Tests are named by index because GoogleTest allows no
// spaces or slashes in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        LayoutCase{"centred, moved up and right", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 40},
                   {260, 110, 100, 40}},
        LayoutCase{"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}, {105, 215, 50, 30}},
        LayoutCase{"top-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {445, 55, 50, 30}},
        LayoutCase{"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        LayoutCase{"stretched with insets 10/20/30/40", {0, 0}, {1, 1}, {.5f, .5f}, {-10, -10}, {-40, -60},
                   {110, 90, 360, 140}},
        LayoutCase{"stretched across the top half", {0, .5f}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0},
                   {100, 50, 400, 100}},
        LayoutCase{"pivot at the right edge", {.5f, .5f}, {.5f, .5f}, {1, .5f}, {0, 0}, {100, 40},
                   {200, 130, 100, 40}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A plain object between two UI nodes must not break the layout chain. The leaf fills the 200x100
// panel, whose corner is at 640 - 100 and 360 - 50.
TEST_F(UITest, NodeWithoutRectTakesItsParentsRect) {
    UICanvas* canvas = ui::Canvas("C");
    GameObject* panel = ui::Node(canvas->gameObject(), "P", ui::Center(0, 0, 200, 100));
    GameObject* plain = GameObject::Create("Plain", panel);
    GameObject* leaf = ui::Node(plain, "Leaf", ui::Fill());
    EXPECT_EQ(leaf->GetComponent<UIRect>()->ScreenRect(), (Rect{540, 310, 200, 100}));
}

TEST_F(UITest, ScaleActsAboutThePivotAndCarriesToChildren) {
    UICanvas* canvas = ui::Canvas("C");
    GameObject* panel = ui::Node(canvas->gameObject(), "P", ui::Center(0, 0, 200, 100));
    GameObject* child = ui::Node(panel, "Child", ui::Anchor({0, 1}, {0, 0}, {50, 50}));
    // About the centred pivot (640, 360) the 200x100 panel becomes 400x50, so it reaches 200 to
    // each side and 25 up and down: its corner moves from (540, 310) to (440, 335).
    panel->transform()->localScale = {2, 0.5f};
    EXPECT_EQ(panel->GetComponent<UIRect>()->ScreenRect(), (Rect{440, 335, 400, 50}));
    // The child keeps the panel's top-left corner and is scaled with it.
    EXPECT_EQ(child->GetComponent<UIRect>()->ScreenRect(), (Rect{440, 335, 100, 25}));
    // The layout size leaves the scale out: still 50x50 while the screen shows 100x25.
    EXPECT_EQ(child->GetComponent<UIRect>()->LayoutSize(), (Vec2{50, 50}));
}

TEST_F(UITest, FindsNodesByPathActiveOrNot) {
    UICanvas* canvas = ui::Canvas("C");
    GameObject* panel = ui::Node(canvas->gameObject(), "Panel");
    UIButton* play = ui::Button(panel, "BtnPlay", ui::Center(0, 0, 100, 40), "Play", Color::White());
    // Switched off before the lookups, so they prove that inactive nodes are found too.
    panel->SetActive(false);
    EXPECT_EQ(ui::Find<UIButton>(canvas, "Panel/BtnPlay"), play);
    // The "Text" child comes from ui::Button, which makes it for the label.
    EXPECT_EQ(ui::Find<UILabel>(canvas, "Panel/BtnPlay/Text")->text, "Play");
    // A path that breaks at its last or at its first step gives null rather than the nearest node
    // found.
    EXPECT_EQ(ui::Find(canvas, "Panel/Missing"), nullptr);
    EXPECT_EQ(ui::Find(canvas, "Nope/BtnPlay"), nullptr);
    // A bare nullptr has no pointee type to choose an overload by, so it is cast. A null root
    // gives a null result.
    EXPECT_EQ(ui::Find(static_cast<GameObject*>(nullptr), "Panel"), nullptr);
    // Clicking a path that leads nowhere reports false, the same result as a click that was
    // refused.
    EXPECT_FALSE(ui::Click(canvas->gameObject(), "Panel/Missing"));
}

}  // namespace
