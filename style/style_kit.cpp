/*
 * Builds widgets by adding engine nodes under a given parent, with shapes the engine lacks painted
 * by customDraw callbacks. Creation order is drawing order, so backgrounds, lips and plates are
 * made before what lies on them. Node names are part of the contract: a button's lip is found as
 * its sibling "<name>Lip" and its caption as the child "Text", so renaming either breaks LinkLip,
 * ShowButton or SetButtonText. Layout offsets count y upwards from the anchor, while the drawing
 * callbacks work in pixels with y down.
 */
#include "style/style_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/app_identity.h"
#include "style/shadow_label.h"

using ae::GameObject;
using ae::Rect;
using ae::Renderer;
using ae::Vec2;
namespace ui = ae::ui;

namespace kit {

// Places seg points at equal angles around c; the default 28 puts them about 12.9 degrees apart.
// The polygon closes itself, so the start point is not repeated. seg must be at least 3 to enclose
// an area, and a negative one would become a huge size in reserve.
void FillEllipse(Renderer& r, Vec2 c, float rx, float ry, Color col, int seg) {
    std::vector<Vec2> pts;
    pts.reserve(static_cast<std::size_t>(seg));
    for (int i = 0; i < seg; ++i) {
        float a = 2 * ae::kPi * static_cast<float>(i) / static_cast<float>(seg);
        pts.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    r.FillPolygon(pts, col);
}

void VerticalGradient(Renderer& r, const Rect& rc, Color top, Color bottom) {
    Vec2 a{rc.x, rc.y}, b{rc.x + rc.w, rc.y}, c{rc.x + rc.w, rc.y + rc.h}, d{rc.x, rc.y + rc.h};
    // Two triangles share the diagonal a to c. The colours pair with the points by index: a and b
    // take the top colour, c and d the bottom one, and the renderer blends between them.
    r.FillTriangles({a, b, c, a, c, d}, {top, top, bottom, top, bottom, bottom});
}

// The unnamed colour is ignored; it is there so the function fits customDraw, as LoadingView uses
// it.
void Backdrop(Renderer& r, const Rect& rc, Color) { VerticalGradient(r, rc, kBackTop, kBackBottom); }

void AuraBackdrop(Renderer& r, const Rect& rc, Color) {
    VerticalGradient(r, rc, kBackTop, Color::RGB(30, 16, 46));
    // A radial fade from the centre to a clear rim.
    const Vec2 centre{rc.x + rc.w * 0.5f, rc.y + rc.h * 0.4f};
    // The rim keeps the RGB of mid and drops only the alpha, so the outer ring fades out without
    // shifting in hue.
    const Color core = Color::RGB(90, 140, 255, 120), mid = Color::RGB(70, 90, 230, 44), rim = mid.WithAlpha(0);
    std::vector<Vec2> pts;
    std::vector<Color> cols;
    constexpr int kSeg = 96;
    for (int i = 0; i < kSeg; ++i) {
        float a0 = 2 * ae::kPi * static_cast<float>(i) / kSeg, a1 = 2 * ae::kPi * static_cast<float>(i + 1) / kSeg;
        Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        // The glow has fixed radii, 190 for the bright core and 520 for the rim, so only its
        // centre follows the size of rc.
        Vec2 m0 = centre + d0 * 190.f, m1 = centre + d1 * 190.f, o0 = centre + d0 * 520.f, o1 = centre + d1 * 520.f;
        // Nine vertices per segment: one triangle of the core, then two that form the ring's quad.
        // The colour list below must keep exactly this order, since the two are matched by index;
        // 96 segments make 864 entries in each.
        pts.insert(pts.end(), {centre, m0, m1, m0, o0, o1, m0, o1, m1});
        cols.insert(cols.end(), {core, mid, mid, mid, rim, rim, mid, rim, mid});
    }
    r.FillTriangles(pts, cols);
}

ae::TweenStep ScaleStep(Vec2 from, float duration) {
    ae::TweenStep step;
    step.kind = ae::TweenKind::Scale;
    step.hasFrom = true;
    step.from = from;
    step.to = {1, 1};
    step.duration = duration;
    step.ease = ae::Ease::OutBack;
    return step;
}

ae::UILabel* ShadowedLabel(GameObject* parent, const std::string& name, const ui::RectSpec& rect,
                           const std::string& text, float size, Color color, ae::TextAlign align, bool bold) {
    auto* l = ui::Node(parent, name, rect)->AddComponent<ShadowLabel>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->align = align;
    l->bold = bold;
    return l;
}

// Returns the plate's own object, so content added to it scales along with the pop. The inner
// widths follow the card: one 520 wide gets a 460 band and a 480 title box. An empty title leaves
// out the label but keeps the band.
GameObject* Card(GameObject* parent, const std::string& name, const ui::RectSpec& rect, const std::string& title,
                 Color titleColor) {
    ae::UIImage* plate = ui::Panel(parent, name, rect, kCard, ae::UIShape::RoundedRect, 22);
    plate->outlineColor = kCardEdge;
    plate->outlineThickness = 3;
    GameObject* card = plate->gameObject();
    ui::Panel(card, "TitleBand", ui::Anchor({0.5f, 1}, {0, -18}, {rect.size.x - 60, 4}), titleColor.WithAlpha(0.55f));
    if (!title.empty())
        ShadowedLabel(card, "Title", ui::Anchor({0.5f, 1}, {0, -28}, {rect.size.x - 40, 70}), title, 50, titleColor);
    // Pops in, also while the game is paused.
    card->AddComponentInit<ae::TweenSet>([](ae::TweenSet& pop) {
        pop.unscaled = true;
        pop.steps.push_back(ScaleStep({0.86f, 0.86f}, 0.2f));
    });
    return card;
}

// The dim layer is the first child, so content that callers add to the returned panel is drawn
// over it.
GameObject* DimPanel(GameObject* parent, const std::string& name, Color dim) {
    GameObject* panel = ui::Node(parent, name, ui::Fill());
    ui::Panel(panel, "Dim", ui::Fill(), dim);
    return panel;
}

ae::UIButton* GameButton(GameObject* parent, const std::string& name, const ui::RectSpec& rect,
                         const std::string& text, Color color, std::function<void()> onClick, float textSize) {
    ui::RectSpec lip = rect;
    lip.pos.y -= 5;
    // The lip is created before the button so that it lies underneath, showing 5 units below it.
    // Its corner radius is 30% of the height up to 16: a height of 40 gives 12, while 60 would
    // give 18 and is held at 16. It takes no taps, leaving them to the button.
    ui::Panel(parent, name + "Lip", lip, Shade(color, 0.55f), ae::UIShape::RoundedRect, std::min(rect.size.y * 0.3f, 16.f))
        ->raycastTarget = false;
    ae::UIButton* b = ui::Button(parent, name, rect, text, color, std::move(onClick), textSize);
    auto* img = b->GetComponent<ae::UIImage>();
    img->outlineColor = Shade(color, 1.35f).WithAlpha(0.9f);
    img->outlineThickness = 2;
    return b;
}

namespace {
// Shows and hides a button's lip with the button; the lip stays a sibling drawn before it.
class LipFollower : public ae::Behaviour {
public:
    ae::Ref<GameObject> lip;
    void OnEnable() override {
        if (lip) lip->SetActive(true);
    }
    void OnDisable() override {
        if (lip) lip->SetActive(false);
    }
};

// On the lip: a lip that wakes while its button is hidden hides too. The button's follower hears
// nothing of a hiding done before the button first woke, or while its view was waking.
class LipGuard : public ae::Behaviour {
public:
    ae::Ref<GameObject> button;
    void OnEnable() override {
        // Tests the button's own switch rather than whether it is visible, because during the
        // waking of a view the two can differ.
        if (button && !button->activeSelf()) gameObject()->SetActive(false);
    }
};
}  // namespace

// Ties the two siblings in both directions: the follower on the button drives the lip, the guard
// on the lip checks the button. The button must already have its final name and parent, as the lip
// is looked up through them. A button without a lip is left as it is.
void LinkLip(ae::UIButton* b) {
    GameObject* go = b->gameObject();
    GameObject* lip = ui::Find(go->transform()->parent()->gameObject(), go->name + "Lip");
    if (!lip) return;
    go->AddComponentInit<LipFollower>([lip](LipFollower& f) { f.lip = lip; });
    lip->AddComponentInit<LipGuard>([go](LipGuard& g) { g.button = go; });
    // Brings the lip in line at once, for a button that was already hidden when it was linked.
    lip->SetActive(go->activeSelf());
}

ae::UIButton* Btn(GameObject* parent, const std::string& name, const ui::RectSpec& rect, const std::string& text,
                  Color color, std::function<void()> onClick, float textSize) {
    ae::UIButton* b = GameButton(parent, name, rect, text, color, std::move(onClick), textSize);
    LinkLip(b);
    return b;
}

// The mark scales with the icon: a height of 50 gives a font size of 31. Taps pass through the
// coin, so it can sit on a button.
ae::UIImage* CoinIcon(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    ae::UIImage* coin = ui::Panel(parent, name, rect, kGold, ae::UIShape::Circle);
    coin->outlineColor = kGoldRim;
    coin->outlineThickness = 3;
    coin->raycastTarget = false;
    ui::Label(coin->gameObject(), "Mark", ui::Fill(), "$", rect.size.y * 0.62f, kGoldRim, ae::TextAlign::Center, true);
    return coin;
}

ae::UIImage* GemIcon(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    // A cut stone: a diamond with a lit upper facet.
    ae::UIImage* gem = ui::Panel(parent, name, rect, Color::White());
    gem->raycastTarget = false;
    // P maps fractions of the rect to pixels, so the stone stretches with its node. The layers go
    // rim, body, facet, each covering part of the one before. Multiplying by tint lets a change of
    // the image's colour or alpha reach all three; the white set above leaves them unchanged.
    gem->customDraw = [](Renderer& r, const Rect& rc, Color tint) {
        auto P = [&](float x, float y) { return Vec2{rc.x + rc.w * x, rc.y + rc.h * y}; };
        r.FillPolygon({P(0.5f, 0.02f), P(0.96f, 0.36f), P(0.5f, 0.98f), P(0.04f, 0.36f)}, Mul(kGemRim, tint));
        r.FillPolygon({P(0.5f, 0.12f), P(0.84f, 0.37f), P(0.5f, 0.86f), P(0.16f, 0.37f)}, Mul(kGem, tint));
        r.FillPolygon({P(0.5f, 0.12f), P(0.84f, 0.37f), P(0.16f, 0.37f)}, Mul(Color::RGB(210, 246, 255), tint));
    };
    return gem;
}

// Sizes are fractions of the rect, measured from its centre. At a height of 200 the icon is 94
// square with its centre 34 above the middle, and the amount box is 58 high with its centre 58
// below, so they do not overlap. The amount starts out blank, and the caller fills it through the
// reference it gets back.
GameObject* RewardItem(GameObject* parent, const std::string& name, const ui::RectSpec& rect, bool gem,
                       ae::UILabel*& amount) {
    GameObject* item = ui::Node(parent, name, rect);
    ae::UIImage* plate = ui::Panel(item, "Plate", ui::Fill(), kPlate, ae::UIShape::RoundedRect, 20);
    plate->outlineColor = gem ? kGemRim : kGoldRim;
    plate->outlineThickness = 3;
    const float w = rect.size.x, h = rect.size.y;
    if (gem)
        GemIcon(item, "Icon", ui::Center(0, h * 0.17f, h * 0.47f, h * 0.47f));
    else
        CoinIcon(item, "Icon", ui::Center(0, h * 0.17f, h * 0.47f, h * 0.47f));
    // Right-aligned in ten characters: centred as a block, the text keeps its padding.
    amount = ShadowedLabel(item, "Amount", ui::Center(-w * 0.056f, -h * 0.29f, w * 0.92f, h * 0.29f), "", h * 0.24f,
                           gem ? kGem : kGold, ae::TextAlign::Right);
    return item;
}

ae::UIImage* VideoIcon(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    ae::UIImage* icon = ui::Panel(parent, name, rect, Color::White());
    icon->raycastTarget = false;
    icon->customDraw = [](Renderer& r, const Rect& rc, Color tint) {
        const Rect screen{rc.x, rc.y + rc.h * 0.12f, rc.w, rc.h * 0.76f};
        r.FillRect(screen, Mul(Color::RGB(255, 255, 255, 235), tint));
        // Insetting the red by 3 pixels on each side leaves the white underneath as a frame of
        // that width.
        r.FillRect({screen.x + 3, screen.y + 3, screen.w - 6, screen.h - 6}, Mul(kRed, tint));
        const Vec2 c = rc.Center();
        // The triangle depends on height alone: at 50 high, s is 10, so it runs from 8 left of the
        // centre to 11 right of it and is 20 tall.
        const float s = rc.h * 0.2f;
        r.FillPolygon({{c.x - s * 0.8f, c.y - s}, {c.x + s * 1.1f, c.y}, {c.x - s * 0.8f, c.y + s}},
                      Mul(Color::White(), tint));
    };
    return icon;
}

ae::UIImage* TickBadge(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    ae::UIImage* badge = ui::Panel(parent, name, rect, kGreen, ae::UIShape::Circle);
    badge->outlineColor = kInk;
    badge->outlineThickness = 3;
    badge->raycastTarget = false;
    ui::Panel(badge->gameObject(), "Tick", ui::Fill(), Color::White())->customDraw = [](Renderer& r, const Rect& rc,
                                                                                        Color tint) {
        auto P = [&](float x, float y) { return Vec2{rc.x + rc.w * x, rc.y + rc.h * y}; };
        const float t = rc.w * 0.1f;
        // The two strokes share the point (0.43, 0.70), which makes the corner of the tick; both
        // are a tenth of the badge's width thick.
        r.DrawLine(P(0.26f, 0.52f), P(0.43f, 0.70f), Mul(kInk, tint), t);
        r.DrawLine(P(0.43f, 0.70f), P(0.76f, 0.32f), Mul(kInk, tint), t);
    };
    // The tick covers the whole badge, so it has to let taps through as well.
    ui::Find<ae::UIImage>(badge->gameObject(), "Tick")->raycastTarget = false;
    return badge;
}

// Sets the lip by name, so it also serves a plain GameButton that was never linked. A null button
// is ignored.
void ShowButton(ae::UIButton* b, bool on) {
    if (!b) return;
    GameObject* go = b->gameObject();
    go->SetActive(on);
    if (GameObject* lip = ui::Find(go->transform()->parent()->gameObject(), go->name + "Lip")) lip->SetActive(on);
}

// Unlike ShowButton, this needs a non-null button; one without a "Text" child is left unchanged.
void SetButtonText(ae::UIButton* b, const std::string& text) {
    if (auto* l = ui::Find<ae::UILabel>(b->gameObject(), "Text")) l->text = text;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// can be kept.
const std::vector<std::pair<std::string, std::string>>& ControlKeys() {
    static const std::vector<std::pair<std::string, std::string>> keys = {
        {"Move", "Arrow keys or W A S D"}, {"Attack", "Z"},  {"Block", "N"},   {"Charge Ki", "B"}, {"Dash", "Space"},
        {"Skill 1", "X"},                 {"Skill 2", "C"}, {"Skill 3", "V"}, {"Transform", "G"}};
    return keys;
}

GameObject* LoadingView(GameObject* parent, const std::string& name, ae::UIProgressBar** barOut) {
    GameObject* view = ui::Node(parent, name, ui::Fill());
    ui::Panel(view, "Background", ui::Fill(), Color::White())->customDraw = Backdrop;
    ShadowedLabel(view, "Title", ui::Center(0, 40, 900, 100), ae::AppIdentity::ProductName(), 80, kInk);
    ui::Label(view, "Caption", ui::Center(0, -60, 600, 34), "Loading...", 26, kMuted);
    ae::UIProgressBar* bar = ui::ProgressBar(view, "Progressor", ui::Center(0, -110, 560, 14), Color::RGB(90, 200, 255),
                                             Color::RGB(30, 34, 56), 7);
    // Lies exactly over the bar and paints a moving highlight. Unscaled time keeps it going while
    // the game is paused.
    ui::Panel(view, "Sweep", ui::Center(0, -110, 560, 14), Color::White())->customDraw =
        [](Renderer& r, const Rect& rc, Color) {
            float t = std::fmod(ae::Time::unscaledTime() * 0.8f, 1.f);
            // One pass takes 1.25 seconds. On a bar 560 wide the highlight is 123.2 wide and its
            // left edge travels from -123.2 to 560, so it enters and leaves completely; halfway it
            // is at 218.4, which centres it. The next line clips it to the bar, and at the very
            // start nothing is left to draw.
            float w = rc.w * 0.22f, x = rc.x + (rc.w + w) * t - w;
            float x0 = std::max(rc.x, x), x1 = std::min(rc.x + rc.w, x + w);
            if (x1 > x0) r.FillRect({x0, rc.y + 3, x1 - x0, rc.h - 6}, Color(1, 1, 1, 0.35f));
        };
    if (barOut) *barOut = bar;
    return view;
}

}  // namespace kit
