// The boosts panel: three tiles (Power, HP, Ki), each with its picture, what it gives and a
// video button that turns into a taken mark.
#include <cmath>

#include "engine/ui/ui.h"
#include "menu/meta/boosts/btn_boost_ctrl.h"
#include "menu/meta/boosts/panel_fight_booster_versus_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
using ae::Rect;
using ae::Renderer;
using ae::Vec2;
namespace ui = ae::ui;

namespace {

// A fist-like burst for Power.
void DrawPower(Renderer& r, const Rect& rc, Color tint) {
    // Sixteen points 22.5 degrees apart alternate between a long and a short radius, giving eight
    // spikes. The angle starts at -90 degrees and y grows downward, so the first spike points up.
    const Vec2 c = rc.Center();
    std::vector<Vec2> star;
    for (int i = 0; i < 16; ++i) {
        float a = ae::kPi * 2 * static_cast<float>(i) / 16 - ae::kPi / 2;
        // Both radii follow the width alone, which keeps the burst regular even in a rect that is
        // not square. At 96 units wide they are about 46 and 25.
        float rad = (i % 2 ? 0.26f : 0.48f) * rc.w;
        star.push_back({c.x + std::cos(a) * rad, c.y + std::sin(a) * rad});
    }
    r.FillPolygon(star, kit::Mul(kit::kOrange, tint));
    kit::FillEllipse(r, c, rc.w * 0.2f, rc.h * 0.2f, kit::Mul(kit::kGold, tint));
}

// A heart for HP.
void DrawHp(Renderer& r, const Rect& rc, Color tint) {
    // Two round lobes and a triangle make the heart. The lobes cover 0.10 to 0.54 and 0.46 to 0.90
    // of the width, so they overlap in the middle, and the triangle closes them into a tip at 0.9
    // of the height.
    const Color red = kit::Mul(kit::kRed, tint);
    kit::FillEllipse(r, {rc.x + rc.w * 0.32f, rc.y + rc.h * 0.36f}, rc.w * 0.22f, rc.h * 0.22f, red);
    kit::FillEllipse(r, {rc.x + rc.w * 0.68f, rc.y + rc.h * 0.36f}, rc.w * 0.22f, rc.h * 0.22f, red);
    r.FillPolygon({{rc.x + rc.w * 0.11f, rc.y + rc.h * 0.42f},
                   {rc.x + rc.w * 0.89f, rc.y + rc.h * 0.42f},
                   {rc.x + rc.w * 0.5f, rc.y + rc.h * 0.9f}},
                  red);
    // The pale highlight goes on after the red shapes, which would otherwise cover it.
    kit::FillEllipse(r, {rc.x + rc.w * 0.3f, rc.y + rc.h * 0.32f}, rc.w * 0.07f, rc.h * 0.06f,
                     kit::Mul(Color::RGB(255, 200, 200), tint));
}

// A glowing orb for Ki.
void DrawKi(Renderer& r, const Rect& rc, Color tint) {
    // Drawn from the largest ellipse to the smallest, since each later one covers the middle of
    // the one before; the outermost is translucent and makes the glow.
    const Vec2 c = rc.Center();
    kit::FillEllipse(r, c, rc.w * 0.48f, rc.h * 0.48f, kit::Mul(Color::RGB(60, 140, 255, 90), tint));
    kit::FillEllipse(r, c, rc.w * 0.36f, rc.h * 0.36f, kit::Mul(Color::RGB(90, 190, 255), tint));
    kit::FillEllipse(r, c, rc.w * 0.18f, rc.h * 0.18f, kit::Mul(Color::RGB(220, 248, 255), tint));
}

// Builds one boost tile and wires its controller. The accent colours the outline and the title,
// draw paints the picture, and onClick runs when the video button is pressed.
BtnBoostCtrl* Tile(GameObject* card, const std::string& name, float x, const std::string& title,
                   const std::string& line, Color accent, std::function<void(Renderer&, const Rect&, Color)> draw,
                   std::function<void()> onClick) {
    ae::UIImage* plate = ui::Panel(card, name, ui::Center(x, -10, 220, 270), kit::kPlate, ae::UIShape::RoundedRect, 18);
    plate->outlineColor = accent.WithAlpha(0.8f);
    plate->outlineThickness = 3;
    GameObject* tile = plate->gameObject();
    ui::Panel(tile, "Picture", ui::Center(0, 66, 96, 96), Color::White())->customDraw = std::move(draw);
    kit::ShadowedLabel(tile, "Title", ui::Center(0, 0, 200, 40), title, 32, accent);
    ui::Label(tile, "Line", ui::Center(0, -34, 200, 30), line, 20, kit::kMuted);
    // The button's own text is empty because the video icon and the caption are added as separate
    // children beside each other.
    ae::UIButton* btn = kit::Btn(tile, "BtnBoost", ui::Center(0, -94, 180, 60), "", kit::kGreen, std::move(onClick));
    kit::VideoIcon(btn->gameObject(), "AdsImg", ui::Center(-50, 0, 40, 34));
    ui::Label(btn->gameObject(), "Caption", ui::Center(18, 0, 100, 40), "Watch", 24, kit::kInk, ae::TextAlign::Center,
              true);
    // The taken mark has the same centre as the button, so the two must not be visible together;
    // BtnBoostCtrl switches between them.
    GameObject* used = ui::Node(tile, "UsedImg", ui::Center(0, -94, 200, 60));
    kit::TickBadge(used, "Tick", ui::Center(-58, 0, 48, 48));
    kit::ShadowedLabel(used, "Text", ui::Center(24, 0, 120, 40), "TAKEN", 28, kit::kGreen);
    auto* ctrl = tile->AddComponent<BtnBoostCtrl>();
    // The group sits on the tile and not on the button, so the taken look dims the picture and
    // texts too.
    ctrl->canvasGroup = ui::Group(tile);
    ctrl->btnBoost = btn;
    ctrl->adsImg = ui::Find(btn->gameObject(), "AdsImg");
    ctrl->usedImg = used;
    // Called after the references are set, because the controller skips those that are null and
    // the mark would stay visible.
    ctrl->HideUsed();
    return ctrl;
}

GameObject* BuildBoostPanel(MenuBuild& b) {
    GameObject* panel = kit::DimPanel(b.panels, PanelFightBoosterVersusCtrl::kNode);
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, -10, 800, 520), "BOOSTS");
    ui::Label(card, "Subtitle", ui::Anchor({0.5f, 1}, {0, -100}, {740, 32}),
              "Watch a video for a boost in your next battle", 24, kit::kMuted);
    auto* ctrl = panel->AddComponent<PanelFightBoosterVersusCtrl>();
    PanelFightBoosterVersusCtrl::Instance = ctrl;  // the panel wakes only when first shown
    // The button callbacks share this Ref and test it, so a press does nothing once the controller
    // is gone.
    ae::Ref<PanelFightBoosterVersusCtrl> ref = ctrl;
    // Tiles 220 wide at -245, 0 and 245 leave gaps of 25 and reach 355 units to each side, inside
    // the card's half width of 400.
    ctrl->btnPower = Tile(card, "Power", -245, "POWER", "+30% damage", kit::kOrange, DrawPower, [ref] {
        if (ref) ref->GetPowerBoost();
    });
    ctrl->btnHp = Tile(card, "Hp", 0, "HP", "+30% health", Color::RGB(255, 110, 110), DrawHp, [ref] {
        if (ref) ref->GetHPBoost();
    });
    ctrl->btnKi = Tile(card, "Ki", 245, "KI", "Start with full Ki", kit::kGem, DrawKi, [ref] {
        if (ref) ref->GetKiBoost();
    });
    kit::Btn(card, "BtnClose", ui::Anchor({0.5f, 0}, {0, 28}, {220, 60}), "Done", kit::kSlate, [ref] {
        if (ref) ref->Hide();
    }, 26);
    return panel;
}

// Registers the builder during static initialisation; the constant's value is not read here.
const bool registered = MenuParts::Register(MenuPart::Panel(PanelFightBoosterVersusCtrl::kNode, 30, BuildBoostPanel));

}  // namespace
