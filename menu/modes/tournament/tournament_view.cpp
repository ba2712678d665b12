// The tournament bracket's screen (node "ModeTournament"): the left half's eight heroes down the
// left edge and the right half's down the right edge, each narrowing to its finalist toward the
// champion in the middle, with the stage's title, Fight, Boosts and Restart (Replay once ended),
// the end banner, and the reward panel among the menu's panels.
#include "data/hero_portrait_image.h"
#include "engine/ui/ui.h"
#include "menu/modes/tournament/line_win_ctrl.h"
#include "menu/modes/tournament/map_line_ctrl.h"
#include "menu/modes/tournament/panel_disable_ctrl.h"
#include "menu/modes/tournament/panel_tournament_win_ctrl.h"
#include "menu/modes/tournament/tournament_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "menu/shell/panel_escape.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
using ae::Vec2;
namespace ui = ae::ui;

namespace {

// Column x of each depth (knockout, quarter, semi, final) on the left half; the right mirrors it.
constexpr float kColumnX[4] = {-575, -455, -335, -215};
// Side length of the square portrait at each depth, in the same depth order as the columns: 56 in
// the knockout column up to 70 for a half's finalist.
constexpr float kPortrait[4] = {56, 60, 64, 70};
// Slot 0 of the knockout column sits at kTopY and each later slot is kStepY lower. With 56-high
// portraits a step of 64 leaves a gap of 8, so a larger kPortrait[0] needs a larger step.
constexpr float kTopY = 214, kStepY = 64;
const Color kWire = Color::RGB(70, 82, 112);

// The y of slot i at a depth.
float SlotY(int depth, int i) {
    // Each depth halves the number of slots, so the distance between neighbours doubles: 64, 128,
    // 256, 512.
    float span = kStepY * static_cast<float>(1 << depth);
    // The last term moves a slot down to the middle of the two that feed it. At depth 1, slot 0
    // gives 214 - 0 - 32 = 182, halfway between 214 and 150; at depth 3 the one slot gives 214 -
    // 224 = -10, the centre of the column.
    return kTopY - span * static_cast<float>(i) - (span - kStepY) * 0.5f;
}

// Returns the image inside the frame, not the frame: the mask on the frame clips the portrait to
// the rounded corners. A caller that wants to restyle the frame has to go through the image's
// parent, as BuildTournament does for the champion.
HeroPortraitImage* Slot(GameObject* half, const std::string& name, Vec2 at, float size) {
    ae::UIImage* frame = ui::Panel(half, name, ui::Center(at.x, at.y, size, size), Color::RGB(10, 12, 24),
                                   ae::UIShape::RoundedRect, 10);
    frame->outlineColor = kit::kCardEdge;
    frame->outlineThickness = 2;
    frame->raycastTarget = false;
    frame->gameObject()->AddComponent<ae::UIMask>();
    return ui::Node(frame->gameObject(), "Img", ui::Fill())->AddComponent<HeroPortraitImage>();
}

// A straight wire from a to b (horizontal or vertical).
GameObject* Wire(GameObject* parent, const std::string& name, Vec2 a, Vec2 b, Color c, float w) {
    Vec2 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    float dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    // The thickness is added to both sizes, which gives the flat direction its width and runs the
    // wire half a thickness past each end, so that corners close. From x -575 to -515 at thickness
    // 3 the panel is 63 by 3. A slanted pair of points would give a filled box, not a line.
    ae::UIImage* img = ui::Panel(parent, name, ui::Center(mid.x, mid.y, dx + w, dy + w), c);
    img->raycastTarget = false;
    return img->gameObject();
}

// The wires of one match: upper and lower slots at depth d (x0) to the slot at depth d + 1 (x1).
LineWinCtrl* Match(GameObject* half, const std::string& name, float x0, float x1, float yUp, float yDown) {
    GameObject* m = ui::Node(half, name, ui::Fill());
    // The two slots meet at xm, halfway between the columns, and leave at yMid. For a pair of
    // neighbouring slots yMid equals SlotY of the next depth: 214 and 150 meet at 182, so WireOut
    // reaches the centre of the winner's slot.
    float xm = (x0 + x1) * 0.5f, yMid = (yUp + yDown) * 0.5f;
    Wire(m, "WireUp", {x0, yUp}, {xm, yUp}, kWire, 3);
    Wire(m, "WireDown", {x0, yDown}, {xm, yDown}, kWire, 3);
    Wire(m, "WireJoin", {xm, yUp}, {xm, yDown}, kWire, 3);
    Wire(m, "WireOut", {xm, yMid}, {x1, yMid}, kWire, 3);
    auto lit = [&](const std::string& n, float y) {
        // One side's whole route to the next slot: along its own wire, down or up the join to
        // yMid, then out. It is built after the grey wires and is thicker (5 against 3), so it
        // covers them when shown. It starts hidden until a result lights it.
        GameObject* l = ui::Node(m, n, ui::Fill());
        Wire(l, "A", {x0, y}, {xm, y}, kit::kGold, 5);
        Wire(l, "B", {xm, y}, {xm, yMid}, kit::kGold, 5);
        Wire(l, "C", {xm, yMid}, {x1, yMid}, kit::kGold, 5);
        l->SetActive(false);
        return l;
    };
    auto* c = m->AddComponent<LineWinCtrl>();
    c->upLine = lit("UpLine", yUp);
    c->downLine = lit("DownLine", yDown);
    return c;
}

MapLineCtrl* Half(GameObject* view, const std::string& name, float side) {
    GameObject* half = ui::Node(view, name, ui::Fill());
    auto* map = half->AddComponent<MapLineCtrl>();
    // A side of -1 negates the column, so depth 0 is at -575 on the left half and at 575 on the
    // right, while the y values stay the same for both.
    auto x = [side](int depth) { return kColumnX[depth] * side; };
    // Wires first, under the portraits.
    const int pairs[3] = {4, 2, 1};
    // Match k at depth d takes slots 2k and 2k + 1 and feeds slot k at depth d + 1. At depth 0, k
    // = 3 joins slots 6 and 7 to quarter slot 3. The same pairing has to hold for whoever fills
    // the portraits and lights the lines.
    for (int d = 0; d < 3; ++d)
        for (int k = 0; k < pairs[d]; ++k) {
            LineWinCtrl* line = Match(half, "Line" + std::to_string(d) + std::to_string(k), x(d), x(d + 1),
                                      SlotY(d, 2 * k), SlotY(d, 2 * k + 1));
            // The line arrays are named for the stage that a match leads to: the four knockout
            // matches go to the quarterfinal lines, the two quarter matches to the semifinal lines
            // and the last one to the final line.
            if (d == 0) map->lineQuarterfinalCtrls[static_cast<std::size_t>(k)] = line;
            if (d == 1) map->lineSemifinalCtrls[static_cast<std::size_t>(k)] = line;
            if (d == 2) map->linefinalCtrl = line;
        }
    for (int i = 0; i < 8; ++i)
        map->knockoutImgs[static_cast<std::size_t>(i)] = Slot(half, "Knockout" + std::to_string(i), {x(0), SlotY(0, i)}, kPortrait[0]);
    for (int i = 0; i < 4; ++i)
        map->quarterImgs[static_cast<std::size_t>(i)] = Slot(half, "Quarter" + std::to_string(i), {x(1), SlotY(1, i)}, kPortrait[1]);
    for (int i = 0; i < 2; ++i)
        map->semiImgs[static_cast<std::size_t>(i)] = Slot(half, "Semi" + std::to_string(i), {x(2), SlotY(2, i)}, kPortrait[2]);
    map->finalImg = Slot(half, "Final", {x(3), SlotY(3, 0)}, kPortrait[3]);
    // Comes last, once the map holds all its lines and portraits.
    map->ResetMapView();
    return map;
}

// A button in a holder of its own, so that showing the holder shows the button with its lip.
GameObject* Held(GameObject* view, const std::string& name, const ui::RectSpec& rect, const std::string& text, Color c,
                 std::function<void()> onClick, float size) {
    GameObject* holder = ui::Node(view, name, rect);
    kit::Btn(holder, "Btn", ui::Fill(), text, c, std::move(onClick), size);
    return holder;
}

template <class F>
std::function<void()> WithCtrl(F f) {
    // The controller is looked up at each press, not when the button is built, because
    // BuildTournament adds it after all the buttons. With no live controller the press does
    // nothing.
    return [f] {
        if (TournamentCtrl* t = TournamentCtrl::Instance.get()) f(*t);
    };
}

// Over the whole menu, top bar included: nothing under it can be pressed until the claim, which
// Escape makes too.
PanelTournamentWinCtrl* WinPanel(GameObject* panels) {
    GameObject* panel = kit::DimPanel(panels, "PanelTournamentWin");
    panel->AddComponent<PanelEscape>()->onEscape = WithCtrl([](TournamentCtrl& t) { t.ClaimReward(); });
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, 0, 620, 400), "YOU WIN!", kit::kGold);
    auto* ctrl = panel->AddComponent<PanelTournamentWinCtrl>();
    kit::CoinIcon(card, "Coin", ui::Center(-150, 50, 56, 56));
    ctrl->coinText = kit::ShadowedLabel(card, "CoinTxt", ui::Center(40, 50, 280, 60), "", 44, kit::kGold, ae::TextAlign::Left);
    kit::GemIcon(card, "Gem", ui::Center(-150, -20, 56, 56));
    ctrl->gemText = kit::ShadowedLabel(card, "GemTxt", ui::Center(40, -20, 280, 60), "", 44, kit::kGem, ae::TextAlign::Left);
    // Two button sets share the card's lower edge: Claim beside x3 before a video, and one centred
    // Claim after it. They overlap, so one has to be hidden while the other shows; the panel
    // starts with the first set.
    GameObject* rewards = ui::Node(card, "BtnRewards", ui::Fill());
    kit::Btn(rewards, "BtnClaim", ui::Center(-130, -130, 220, 66), "CLAIM", kit::kGreen,
             WithCtrl([](TournamentCtrl& t) { t.ClaimReward(); }), 28);
    kit::Btn(rewards, "BtnX3", ui::Center(130, -130, 220, 66), "x3 VIDEO", kit::kRed,
             WithCtrl([](TournamentCtrl& t) { t.X3Reward(); }), 28);
    GameObject* after = ui::Node(card, "BtnAfterAds", ui::Fill());
    kit::Btn(after, "BtnClaim", ui::Center(0, -130, 260, 66), "CLAIM", kit::kGreen,
             WithCtrl([](TournamentCtrl& t) { t.ClaimReward(); }), 28);
    ctrl->btnRewardsObj = rewards;
    ctrl->btnAfterAdsObj = after;
    after->SetActive(false);
    panel->SetActive(false);
    return ctrl;
}

PanelDisableCtrl* EndBanner(GameObject* view) {
    GameObject* banner = ui::Node(view, "PanelDisable", ui::Center(0, 175, 340, 64));
    auto* ctrl = banner->AddComponent<PanelDisableCtrl>();
    // Both plates fill the banner, one over the other, so the controller gets each separately to
    // show the one that fits the result.
    auto look = [&](const std::string& name, const std::string& text, Color c) {
        ae::UIImage* plate = ui::Panel(banner, name, ui::Fill(), kit::Shade(c, 0.45f), ae::UIShape::RoundedRect, 16);
        plate->outlineColor = c;
        plate->outlineThickness = 3;
        plate->raycastTarget = false;
        kit::ShadowedLabel(plate->gameObject(), "Text", ui::Fill(), text, 34, kit::kInk);
        return plate->gameObject();
    };
    ctrl->winObj = look("Win", "CHAMPION!", kit::kGold);
    ctrl->lossObj = look("Loss", "ELIMINATED", kit::kRed);
    banner->SetActive(false);
    return ctrl;
}

GameObject* BuildTournament(MenuBuild& b) {
    GameObject* view = ui::Node(b.views, "ModeTournament", ui::Fill());
    ae::UILabel* title = kit::ShadowedLabel(view, "RoundTitle", ui::Center(0, 245, 380, 60), "Knockout", 44, kit::kGold);
    MapLineCtrl* left = Half(view, "MapLeft", 1);
    MapLineCtrl* right = Half(view, "MapRight", -1);
    // The champion between the halves' finalists.
    const float edge = kPortrait[3] * 0.5f;
    // The wires run from the finalist's inner edge to the champion's frame: -215 + 35 = -180 to
    // -65 on the left, mirrored on the right. The 65 is half the champion's size of 130 below, and
    // the two must change together.
    Wire(view, "WireChampionLeft", {kColumnX[3] + edge, SlotY(3, 0)}, {-65, SlotY(3, 0)}, kWire, 3);
    Wire(view, "WireChampionRight", {-kColumnX[3] - edge, SlotY(3, 0)}, {65, SlotY(3, 0)}, kWire, 3);
    ui::Label(view, "ChampionCaption", ui::Center(0, SlotY(3, 0) + 90, 240, 30), "Champion", 24, kit::kMuted);
    HeroPortraitImage* champion = Slot(view, "Champion", {0, SlotY(3, 0)}, 130);
    // Slot returned the inner image, so the frame that carries the outline is its parent.
    if (auto* frame = champion->transform()->parent()->gameObject()->GetComponent<ae::UIImage>()) {
        frame->outlineColor = kit::kGold;
        frame->outlineThickness = 4;
    }
    champion->portrait = left->nobodySprite;

    // Fight with the boosts under it: both go once the tournament has ended.
    GameObject* fight = ui::Node(view, "BtnFight", ui::Center(0, -160, 260, 142));
    kit::Btn(fight, "Btn", ui::Anchor({0.5f, 1}, {0, 0}, {260, 72}), "FIGHT", kit::kOrange, [] {
        if (GM* gm = GM::Instance.get()) gm->LoadTournamentGamePlay();
    }, 36);
    kit::Btn(fight, "BtnBoost", ui::Anchor({0.5f, 0}, {0, 0}, {260, 56}), "BOOSTS", kit::kGreen,
             WithCtrl([](TournamentCtrl& t) { t.ShowPanelBoost(); }), 26);
    // Takes Fight's place once the tournament has ended: both have their top edge at -89 (-125 +
    // 36 and -160 + 71).
    GameObject* replay = Held(view, "BtnReplay", ui::Center(0, -125, 260, 72), "REPLAY", kit::kOrange,
                              WithCtrl([](TournamentCtrl& t) { t.ReplayTournament(); }), 36);
    replay->SetActive(false);
    // The tournament is restarted before the view changes, and without a controller neither
    // happens.
    GameObject* restart = Held(view, "BtnRestart", ui::Center(0, -285, 260, 56), "RESTART", kit::kSlate,
                               WithCtrl([](TournamentCtrl& t) {
                                   t.RestartTournament();
                                   if (GM* gm = GM::Instance.get()) gm->ShowSelectModesView();
                               }), 26);
    PanelDisableCtrl* banner = EndBanner(view);
    PanelTournamentWinCtrl* win = WinPanel(b.panels);
    // Enter presses Fight, or Replay once ended.
    ae::Ref<GameObject> viewRef = view;
    // A button without size or colour, there to be pressed by path and not by pointer. It holds
    // the view by reference and checks it, since the press may come after the view has gone.
    ui::Button(view, "BtnEnter", ui::Center(0, 0, 0, 0), "", Color::Clear(), [viewRef] {
        if (!viewRef) return;
        // The active state is read at the press, so the key follows whichever holder is showing.
        // The clicks go through the real buttons and so share their handlers.
        for (const char* path : {"BtnFight/Btn", "BtnReplay/Btn"})
            if (GameObject* go = ui::Find(viewRef.get(), path); go && go->activeInHierarchy()) ui::Click(viewRef.get(), path);
    });

    // Added last, when all the widgets it refers to exist. The callback captures this function's
    // locals by reference and must not be kept beyond this call.
    view->AddComponentInit<TournamentCtrl>([&](TournamentCtrl& t) {
        t.finalImg = champion;
        t.mapLeft = left;
        t.mapRight = right;
        t.roundTitle = title;
        t.panelWin = win;
        t.panelDisable = banner;
        t.btnFight = fight;
        t.btnRestart = restart;
        t.btnReplay = replay;
        // These paths must match the node names given in WinPanel.
        t.coinTrans = ui::Find(win->gameObject(), "Card/Coin");
        t.gemTrans = ui::Find(win->gameObject(), "Card/Gem");
    });
    return view;
}

// Runs during static initialization and is the one link from the menu to BuildTournament, which is
// local to this file. The last name must stay that of the Enter button built above.
const bool registered = MenuParts::Register(MenuPart::View("ModeTournament", "SelectModes", 22, BuildTournament, "BtnEnter"));

}  // namespace
