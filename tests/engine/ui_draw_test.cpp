// What the canvas hands the renderer: order, visibility, alpha, tints, bars and text lines.
#include <cmath>

#include "tests/engine/ui_test_util.h"

using namespace ae;
using uitest::DrawOp;
using uitest::RecordingRenderer;
using uitest::UITest;

namespace {

// Fixture behind the tests here: it renders the world built by a test into a recorder, so each
// test compares recorded operations instead of pixels.
class DrawTest : public UITest {
protected:
    // Renders one frame from scratch and returns a copy of the operations. The filtering is done
    // on rec.ops itself, so a test may call this and then read the recorder, and both agree.
    std::vector<DrawOp> Draw() {
        rec.ops.clear();
        world.Module<RenderRegistry>().Render(rec);
        // Leave out the clip of the (empty) default camera pass.
        for (std::size_t i = 0; i + 1 < rec.ops.size();) {
            // Only a clip directly followed by its unclip is dropped; a pair with something drawn
            // between stays. After an erase the index stands still, because the next operations
            // have moved into its place.
            if (rec.ops[i].kind == "clip" && rec.ops[i + 1].kind == "unclip")
                rec.ops.erase(rec.ops.begin() + static_cast<long>(i), rec.ops.begin() + static_cast<long>(i) + 2);
            else
                ++i;
        }
        return rec.ops;
    }
    // Draws a new frame and keeps just the shapes. The filter works on the returned copy, so text
    // and clips of that same frame can still be read from the recorder.
    std::vector<DrawOp> Fills() {
        std::vector<DrawOp> out;
        for (auto& o : Draw())
            if (o.kind != "text" && o.kind != "clip" && o.kind != "unclip") out.push_back(o);
        return out;
    }
    // Holds the last frame only, since every Draw() clears it first.
    RecordingRenderer rec;
};

TEST_F(DrawTest, DrawsActiveNodesInChildOrder) {
    UICanvas* canvas = ui::Canvas("C");
    GameObject* root = canvas->gameObject();
    UIImage* a = ui::Panel(root, "A", ui::Center(0, 0, 10, 10), Color::RGB(255, 0, 0));
    ui::Panel(a->gameObject(), "A1", ui::Center(0, 0, 5, 5), Color::RGB(0, 255, 0));
    UIImage* b = ui::Panel(root, "B", ui::Center(0, 0, 10, 10), Color::RGB(0, 0, 255));
    ui::Label(root, "L", ui::Center(0, 0, 100, 20), "hello");

    auto fills = Fills();
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].color, Color::RGB(255, 0, 0));
    EXPECT_EQ(fills[1].color, Color::RGB(0, 255, 0));
    EXPECT_EQ(fills[2].color, Color::RGB(0, 0, 255));
    EXPECT_EQ(rec.Texts(), std::vector<std::string>{"hello"});

    // Two ways of hiding are covered: switching off an object hides its whole subtree, while
    // disabling a component stops just that image. The label is untouched by both, so a fully
    // empty Draw() has to wait until the canvas object is off.
    a->gameObject()->SetActive(false);  // takes its child with it
    b->SetEnabled(false);
    EXPECT_TRUE(Fills().empty());
    canvas->gameObject()->SetActive(false);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(DrawTest, CanvasesDrawByDepthThenSortingOrder) {
    // The red value serves as an identity tag for the canvas. The canvases are created in a
    // different order from the one expected, so creation order cannot pass the test by accident.
    auto mark = [](const char* name, float depth, int order, int red) {
        UICanvas* c = ui::Canvas(name, depth, order);
        ui::Panel(c->gameObject(), "P", ui::Fill(), Color::RGB(red, 0, 0));
    };
    mark("Front", 30, 0, 3);
    mark("Back", 10, 0, 1);
    mark("MiddleHigh", 20, 5, 2);
    mark("MiddleLow", 20, -1, 0);  // same depth, lower order first
    auto fills = Fills();
    ASSERT_EQ(fills.size(), 4u);
    const int expected[] = {1, 0, 2, 3};
    // The channel is stored as a float fraction, so it is scaled back and rounded before it is
    // compared with the whole-number tag.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::lround(fills[static_cast<std::size_t>(i)].color.r * 255), expected[i]) << i;
}

TEST_F(DrawTest, GroupsMultiplyAlphaAndGreyRemovesColour) {
    UICanvas* canvas = ui::Canvas("C");
    GameObject* outer = ui::Node(canvas->gameObject(), "Outer");
    GameObject* inner = ui::Node(outer, "Inner");
    UIImage* img = ui::Panel(inner, "Img", ui::Fill(), Color(1, 0.5f, 0, 0.8f));
    // Alpha multiplies down the tree: image 0.8, inner group 0.5 and outer group 0.5 give 0.2.
    ui::Group(outer, 0.5f);
    UICanvasGroup* g = ui::Group(inner, 0.5f);
    auto fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(fills[0].color.a, 0.8f * 0.25f);

    // A disabled group drops out of the product, leaving 0.8 * 0.5 = 0.4. Grey changes the colour
    // channels only, so the same frame can check both.
    g->SetEnabled(false);
    img->grey = true;
    fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(fills[0].color.a, 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(fills[0].color.r, fills[0].color.g);
    EXPECT_FLOAT_EQ(fills[0].color.g, fills[0].color.b);
    EXPECT_FLOAT_EQ(fills[0].color.r, Color(1, 0.5f, 0).Grey().r);

    ui::Group(outer, 0);  // fully transparent: nothing drawn
    EXPECT_TRUE(Fills().empty());
}

TEST_F(DrawTest, ButtonTintFollowsItsState) {
    UICanvas* canvas = ui::Canvas("C");
    UIButton* b = ui::Button(canvas->gameObject(), "B", ui::Center(0, 0, 100, 40), "", Color::White());
    b->gameObject()->GetComponent<UIImage>()->shape = UIShape::Rect;
    // Returns a clear colour when nothing was drawn, so a missing button fails the comparison
    // instead of reading past the end of an empty list.
    auto colorNow = [&] {
        auto f = Fills();
        return f.empty() ? Color::Clear() : f[0].color;
    };
    EXPECT_EQ(colorNow(), b->normalColor);
    b->interactable = false;
    EXPECT_EQ(colorNow(), b->disabledColor);
    b->interactable = true;
    // The button itself is interactable again here, so the disabled colour can only come from the
    // group. The group's alpha is 1 and leaves the tint unscaled.
    ui::Group(canvas->gameObject(), 1, false, true);
    EXPECT_EQ(colorNow(), b->disabledColor) << "a non-interactable group greys its buttons";
}

// One bar value and the fill width it must give on an unpadded bar 200 px wide.
struct BarCase {
    float value;
    float expectedWidth;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BarCase. It makes a failing parameter print as its value.
void PrintTo(const BarCase& c, std::ostream* os) { *os << "value " << c.value; }

class ProgressBarFill : public DrawTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarFill, ValueIsClampedWhenDrawn) {
    UICanvas* canvas = ui::Canvas("C");
    UIProgressBar* bar = ui::ProgressBar(canvas->gameObject(), "Bar", ui::Anchor({0, 1}, {0, 0}, {200, 20}),
                                         Color::RGB(0, 255, 0), Color::RGB(40, 40, 40));
    bar->value = GetParam().value;
    // The width is checked twice, once straight from FillArea and once from the drawn frame, so
    // calculation and drawing cannot drift apart.
    EXPECT_FLOAT_EQ(bar->FillArea({0, 0, 200, 20}).w, GetParam().expectedWidth);
    auto fills = Fills();
    ASSERT_GE(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{0, 0, 200, 20}));  // background
    // A bar with no width must leave out the fill operation altogether, not record one of zero
    // width.
    if (GetParam().expectedWidth > 0) {
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_FLOAT_EQ(fills[1].rect.w, GetParam().expectedWidth);
    } else {
        EXPECT_EQ(fills.size(), 1u);
    }
}

// 0.25 of 200 px is 50. Values past either end stop at 200 or 0, and NaN counts as empty; it needs
// its own row because every ordered comparison with NaN is false, so a plain clamp may let it
// through.
INSTANTIATE_TEST_SUITE_P(Values, ProgressBarFill,
                         ::testing::Values(BarCase{0.f, 0.f}, BarCase{0.25f, 50.f}, BarCase{1.f, 200.f},
                                           BarCase{2.5f, 200.f}, BarCase{-1.f, 0.f}, BarCase{NAN, 0.f}));

TEST_F(DrawTest, PaddedBarFillsInsideItsBackground) {
    // The bar needs no canvas or object, as FillArea works from the given rectangle and the bar's
    // own fields. Padding comes off both sides before the value applies: (206 - 6) * 0.5 = 100
    // wide, 26 - 6 = 20 high, starting at 10 + 3.
    UIProgressBar bar;
    bar.padding = 3;
    bar.value = 0.5f;
    EXPECT_EQ(bar.FillArea({10, 10, 206, 26}), (Rect{13, 13, 100, 20}));
}

TEST_F(DrawTest, LabelWrapsAtSpacesAndKeepsNewlines) {
    NullRenderer r;  // 10 px text: 5.5 px per character
    // A width of 0 means no wrapping.
    EXPECT_EQ(UILabel::Lines(r, "one two three", 10, false, 0), (std::vector<std::string>{"one two three"}));
    // "one two" takes 7 * 5.5 = 38.5 px and fits in 45; adding "three" would make 71.5. The space
    // at the break belongs to neither line.
    EXPECT_EQ(UILabel::Lines(r, "one two three", 10, false, 45),
              (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(UILabel::Lines(r, "a\nb c", 10, false, 1000), (std::vector<std::string>{"a", "b c"}));
    // A word wider than the limit stays whole on its own line: "unbreakable" is 60.5 px against
    // 20.
    EXPECT_EQ(UILabel::Lines(r, "unbreakable word", 10, false, 20),
              (std::vector<std::string>{"unbreakable", "word"}));
}

TEST_F(DrawTest, LabelAlignsInItsRect) {
    UICanvas* canvas = ui::Canvas("C");
    UILabel* l = ui::Label(canvas->gameObject(), "L", ui::Anchor({0, 1}, {0, 0}, {200, 100}), "x", 20);
    struct Case {
        TextAlign h;
        VAlign v;
        Vec2 pos;
    };
    // Line height for size 20 is 23.4, which puts the middle line at y = 38.3 and the bottom one
    // at 76.6.
    const float lineH = 20 * 1.17f;
    const Case cases[] = {{TextAlign::Left, VAlign::Top, {0, 0}},
                          {TextAlign::Center, VAlign::Middle, {100, (100 - lineH) / 2}},
                          {TextAlign::Right, VAlign::Bottom, {200, 100 - lineH}}};
    // The recorded x is the alignment point, not the left edge of the glyphs: 0, 100 or 200 in a
    // rectangle 200 px wide, whatever the text measures.
    for (const Case& c : cases) {
        l->align = c.h;
        l->valign = c.v;
        Draw();
        ASSERT_EQ(rec.ops.size(), 1u);
        EXPECT_FLOAT_EQ(rec.ops[0].rect.x, c.pos.x);
        EXPECT_FLOAT_EQ(rec.ops[0].rect.y, c.pos.y);
    }
}

TEST_F(DrawTest, MaskClipsItsChildren) {
    UICanvas* canvas = ui::Canvas("C");
    GameObject* view = ui::Node(canvas->gameObject(), "View", ui::Center(0, 0, 100, 100));
    view->AddComponent<UIMask>();
    ui::Panel(view, "Row", ui::Center(0, 0, 100, 300), Color::White());
    auto ops = Draw();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, "clip");
    // The view is centred on (640, 360), so its corner is at 640 - 50 and 360 - 50. The clip takes
    // the view's size, not the 300 px height of the row.
    EXPECT_EQ(ops[0].rect, (Rect{590, 310, 100, 100}));
    EXPECT_EQ(ops[1].kind, "rect");
    EXPECT_EQ(ops[2].kind, "unclip");
    EXPECT_EQ(rec.clipDepth, 0);
}

TEST_F(DrawTest, NodesWhollyOutsideTheClipAreLeftOut) {
    UICanvas* canvas = ui::Canvas("C");
    GameObject* view = ui::Node(canvas->gameObject(), "View", ui::Center(0, 0, 100, 100));  // 590..690 x 310..410
    view->AddComponent<UIMask>();
    ui::Panel(view, "Inside", ui::Center(0, 0, 50, 50), Color::RGB(1, 0, 0));
    ui::Panel(view, "Edge", ui::Center(0, 70, 50, 50), Color::RGB(2, 0, 0));   // half in
    ui::Panel(view, "Near", ui::Center(0, -83, 50, 50), Color::RGB(3, 0, 0));  // 8 px out: a shadow may show
    // Culling a parent must not cull its children: Far lies outside, but the child's offset of
    // -400 cancels it and brings the child back to the centre.
    GameObject* far = ui::Panel(view, "Far", ui::Center(0, 400, 50, 50), Color::RGB(4, 0, 0))->gameObject();
    ui::Panel(far, "Child", ui::Center(0, -400, 20, 20), Color::RGB(5, 0, 0));  // back inside: drawn
    GameObject* cell = ui::Panel(view, "Cell", ui::Center(300, 0, 50, 50), Color::RGB(6, 0, 0))->gameObject();
    cell->AddComponent<UIMask>();  // a masked node outside: nothing of it can show
    // This offset also leads back to the centre, yet the cell's own mask lies wholly outside the
    // view, so the portrait must stay out. That is the difference from Far and its child.
    ui::Panel(cell, "Portrait", ui::Center(-300, 0, 20, 20), Color::RGB(7, 0, 0));
    std::vector<int> drawn;
    for (const DrawOp& o : Fills()) drawn.push_back(static_cast<int>(std::lround(o.color.r * 255)));
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(DrawTest, StillRoundedShapesAreKeptPicturesAndChangingOnesAreDrawn) {
    // Recorder that accepts kept pictures. It stores the key in the text field and never runs the
    // painter, so a kept shape shows up as one picture and no polygons.
    struct Keeping : RecordingRenderer {
        void DrawPicture(const std::string& key, const Rect& rc, Color tint, const Painter&) override {
            ops.push_back({"picture", rc, tint, key});
        }
    } keep;
    UICanvas* canvas = ui::Canvas("C");
    UIImage* card = ui::Panel(canvas->gameObject(), "Card", ui::Center(0, 0, 100, 80), Color::RGB(20, 30, 40),
                              UIShape::RoundedRect, 10);
    card->outlineColor = Color::RGB(200, 100, 0);
    card->outlineThickness = 3;
    ui::Panel(canvas->gameObject(), "Big", ui::Center(0, 0, 1000, 600), Color::RGB(1, 2, 3), UIShape::RoundedRect, 18);
    // Renders one frame into the keeping recorder and lists the operation kinds, with pictures
    // listed by key. Each call counts as a frame, so the number and order of calls matter to the
    // checks below.
    auto frame = [&] {
        keep.ops.clear();
        world.Module<RenderRegistry>().Render(keep);
        std::vector<std::string> kinds;
        for (const DrawOp& o : keep.ops)
            if (o.kind != "clip" && o.kind != "unclip") kinds.push_back(o.kind == "picture" ? o.text : o.kind);
        return kinds;
    };
    using K = std::vector<std::string>;
    const std::string fill = "rounded:1000", edge = "rounded-edge:1000:300";
    EXPECT_EQ(frame()[0], "polygon") << "a first frame draws the shape";
    K kept = frame();
    ASSERT_GE(kept.size(), 3u);
    EXPECT_EQ(K(kept.begin(), kept.begin() + 2), (K{fill, edge})) << "the same size: kept, fill and outline";
    std::vector<Color> tints;
    // Reads the operations of the second frame, so it must run before frame() is called again.
    for (const DrawOp& o : keep.ops)
        if (o.kind == "picture") tints.push_back(o.color);
    EXPECT_EQ(tints, (std::vector<Color>{Color::RGB(20, 30, 40), Color::RGB(200, 100, 0)}))
        << "tinted with the shape's colours";
    EXPECT_EQ(kept[2], "polygon") << "a large panel is always drawn";
    // A new size makes the next frame draw the shape directly, and the frame after it, with the
    // size at rest, uses a picture again. The key is the same as before the resize, so it does not
    // depend on the size.
    card->GetComponent<UIRect>()->sizeDelta = {110, 80};  // scaling in
    EXPECT_EQ(frame()[0], "polygon");
    EXPECT_EQ(frame()[0], fill);
}

TEST_F(DrawTest, CustomDrawGetsTheFinalColour) {
    UICanvas* canvas = ui::Canvas("C");
    UIImage* img = ui::Panel(canvas->gameObject(), "Img", ui::Center(0, 0, 10, 10), Color(1, 0, 0, 1));
    ui::Group(img->gameObject(), 0.5f);
    Rect got;
    Color col;
    // The callback replaces the image's own drawing, which is why no fill is recorded. It receives
    // the laid-out rectangle and a colour with the group's alpha already applied: 1 * 0.5.
    img->customDraw = [&](Renderer&, const Rect& r, Color c) {
        got = r;
        col = c;
    };
    EXPECT_TRUE(Fills().empty());
    EXPECT_EQ(got, (Rect{635, 355, 10, 10}));
    EXPECT_EQ(col, Color(1, 0, 0, 0.5f));
}

}  // namespace

namespace {

TEST_F(DrawTest, NestedCanvasDrawsOnceOnItsOwn) {
    UICanvas* outer = ui::Canvas("Outer", 10);
    ui::Panel(outer->gameObject(), "Back", ui::Fill(), Color::RGB(1, 0, 0));
    GameObject* popup = ui::Node(outer->gameObject(), "Popup", ui::Center(0, 0, 200, 100));
    // Depth 5 sorts the popup below its parent's 10, although it sits inside that parent in the
    // tree.
    popup->AddComponentInit<UICanvas>([](UICanvas& c) { c.depth = 5; });  // drawn before the outer one
    ui::Panel(popup, "Box", ui::Fill(), Color::RGB(2, 0, 0));
    auto fills = Fills();
    // Two fills, not three: the outer canvas must not draw the popup's content a second time while
    // walking its children.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(std::lround(fills[0].color.r * 255), 2);
    EXPECT_EQ(fills[0].rect, (Rect{540, 310, 200, 100})) << "laid out inside its parent";
    EXPECT_EQ(std::lround(fills[1].color.r * 255), 1);
    // The pointer sees the outer canvas first, so its full-screen panel catches the tap.
    EXPECT_EQ(module().Raycast({640, 360}).target->name, "Back");
}

}  // namespace
