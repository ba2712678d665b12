// The versus view (node "ModeVersus"): the grid in the middle, the player's preview and stats on
// the left, the opponent's on the right, Pick / Repick, Fight, the boosts and the win's reward
// along the bottom; the unlock and trial panels open over it.
#include "data/hero_portrait_image.h"
#include "engine/ui/ui.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/hero_screens/widgets/hero_widgets.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "menu/modes/versus/btn_fight_ctrl.h"
#include "menu/modes/versus/mode_versus.h"
#include "menu/modes/versus/panel_trial_heroes.h"
#include "menu/modes/versus/panel_unlock_ctrl.h"
#include "menu/modes/versus/reward_versus_ctrl.h"
#include "menu/modes/versus/versus_element_ctrl.h"
#include "menu/modes/versus/versus_hero_scroller.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
using ae::UIImage;
namespace ui = ae::ui;

namespace {

const Color kCellCard = Color::RGB(24, 30, 54);
const Color kPlayerColor = Color::RGB(80, 170, 255);
const Color kComColor = Color::RGB(240, 84, 84);
constexpr float kCellW = 78, kCellH = 90, kGapX = 6;
// The gap is whatever the scroller's row pitch leaves after the cell height, so the rows laid out
// here match the pitch the scroller uses. Raising kCellH shrinks the gap and leaves the pitch
// alone; past the pitch, the gap turns negative and the rows overlap.
const float kGapY = VersusHeroScroller::kRowPitch - kCellH;

// Calls an operation of the versus view, when there is one.
std::function<void()> Call(void (ModeVersus::*op)()) {
    // The view is looked up at the click, not when the button is built, so a button pressed while
    // there is no versus view does nothing. Only the member pointer is captured, by value.
    return [op] {
        if (ModeVersus* v = ModeVersus::Instance.get()) (v->*op)();
    };
}

// An outline with a clear fill, so the portrait shows through it. It takes no raycasts, which
// leaves the press to the card below, and it starts hidden until a pick turns it on.
UIImage* Frame(GameObject* cell, const std::string& name, Color color) {
    UIImage* f = ui::Panel(cell, name, ui::Fill(), Color::Clear(), ae::UIShape::RoundedRect, 10);
    f->outlineColor = color;
    f->outlineThickness = 4;
    f->raycastTarget = false;
    f->gameObject()->SetActive(false);
    return f;
}

// The cell template: a pressable card with the portrait, the name, the price line, the try
// label and the two frames, at the paths VersusElementCtrl finds.
GameObject* CellTemplate(GameObject* parent) {
    UIImage* card = ui::Panel(parent, "ElementTemplate", ui::Anchor({0, 1}, {0, 0}, {kCellW, kCellH}), kCellCard,
                              ae::UIShape::RoundedRect, 10);
    GameObject* cell = card->gameObject();
    // The card takes the press for the whole cell. The plate, strip, try label and frames laid
    // over it switch raycastTarget off; a new image added on top has to do the same or it may take
    // the press.
    cell->AddComponent<ae::UIButton>()->targetGraphic = card;
    UIImage* plate = ui::Panel(cell, "Plate", ui::Stretch(4, 20, 4, 4), Color::RGB(10, 12, 24),
                               ae::UIShape::RoundedRect, 8);
    plate->raycastTarget = false;
    // The mask clips the portrait, a child of the plate, to the plate's rounded shape.
    plate->gameObject()->AddComponent<ae::UIMask>();
    ui::Node(plate->gameObject(), "Avatar", ui::Fill())->AddComponent<HeroPortraitImage>();
    ui::Label(cell, "Name", ui::Anchor({0.5f, 0}, {0, 1}, {kCellW - 4, 18}), "", 13, kit::kInk);
    UIImage* strip = ui::Panel(cell, "Status", ui::Anchor({0.5f, 0}, {0, 28}, {kCellW - 10, 17}),
                               Color::RGB(0, 0, 0, 170), ae::UIShape::RoundedRect, 6);
    strip->raycastTarget = false;
    // The label sits on the strip's own node and not on a child, so the text and its dark
    // background are shown and hidden as one.
    strip->gameObject()->AddComponentInit<ae::UILabel>([](ae::UILabel& l) {
        l.fontSize = 13;
        l.color = kit::kGold;
        l.bold = true;
    });
    hero_widgets::StatusMarks(strip->gameObject());
    UIImage* tryLabel = ui::Panel(cell, "TryLabel", ui::Anchor({0.5f, 1}, {0, -6}, {52, 20}), kit::kGreen,
                                  ae::UIShape::RoundedRect, 8);
    tryLabel->raycastTarget = false;
    ui::Label(tryLabel->gameObject(), "Text", ui::Fill(), "TRY", 15, kit::kInk, ae::TextAlign::Center, true);
    tryLabel->gameObject()->SetActive(false);
    Frame(cell, "PlayerFrame", kPlayerColor);
    Frame(cell, "ComFrame", kComColor);
    cell->SetActive(false);
    return cell;
}

VersusHeroScroller* Grid(GameObject* view) {
    // A row of n cells has n - 1 gaps, hence the one kGapX taken off; the 12 is 6 units of padding
    // on each side. With five cells a row this would be 5 * 84 - 6 + 12 = 426.
    const float w = VersusHeroScroller::kCellsPerRow * (kCellW + kGapX) - kGapX + 12;
    ae::UIScrollView* s = ui::ScrollView(view, "Grid", ui::Center(0, 28, w, 470), {w, 0}, true, false,
                                         Color::RGB(8, 10, 22, 160));
    s->gameObject()->AddComponent<ae::UIMask>();
    GameObject* content = s->content->gameObject();
    ae::UIGridLayout* g = ui::Grid(content, {kCellW, kCellH}, VersusHeroScroller::kCellsPerRow, {kGapX, kGapY});
    // Half of the 12 units that the width adds; the other half stays free on the right, which
    // keeps the columns centred.
    g->paddingLeft = 6;
    g->paddingTop = 4;
    g->paddingBottom = 4;
    // The template hangs from the scroll view and not from its content, so the grid layout does
    // not count it as a cell.
    GameObject* tmpl = CellTemplate(s->gameObject());
    return s->gameObject()->AddComponentInit<VersusHeroScroller>([&](VersusHeroScroller& c) {
        c.elementPrefab = tmpl;
        c.scrollRect = s;
        c.contentTrans = s->content;
    });
}

// One side's column: its caption, preview and stats.
void Side(GameObject* view, const std::string& key, float x, const std::string& caption, Color color,
          ae::Ref<HeroesListPreviewCtrl>& preview, ae::Ref<HeroesListDetailCtrl>& detail) {
    // The key is the prefix of the node names (PlayerCaption, PlayerPreview, PlayerStats), which
    // keeps the two columns apart under one parent. The preview and detail references are the
    // view's own fields, so filling them here is what connects the column to ModeVersus.
    kit::ShadowedLabel(view, key + "Caption", ui::Center(x, 262, 250, 40), caption, 30, color);
    preview = hero_widgets::Preview(view, key + "Preview", ui::Center(x, 96, 250, 270));
    // Every pick here is a hero the side may fight with: no lock icon.
    if (preview->iconLockObj) preview->iconLockObj->SetActive(false);
    // Dropped only after the icon is hidden: once the field is empty, code that goes through it
    // can no longer reach the icon to show it again.
    preview->iconLockObj = nullptr;
    detail = hero_widgets::StatPanel(view, key + "Stats", ui::Center(x, -148, 250, 190));
}

// The panel is built under b.panels, outside the versus view's node, and its controller is filled
// in here piece by piece. The name label stays empty because PanelUnlockCtrl::OnEnable writes it.
GameObject* PanelUnlock(MenuBuild& b) {
    GameObject* panel = kit::DimPanel(b.panels, "PanelVersusUnlock");
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, 0, 600, 500), "UNLOCK HERO");
    auto* ctrl = panel->AddComponent<PanelUnlockCtrl>();
    UIImage* plate = ui::Panel(card, "Portrait", ui::Center(0, 30, 140, 140), kit::kPlate, ae::UIShape::RoundedRect, 14);
    plate->gameObject()->AddComponent<ae::UIMask>();
    ctrl->heroImg = ui::Node(plate->gameObject(), "HeroImg", ui::Fill())->AddComponent<HeroPortraitImage>();
    ctrl->heroNameTxt = kit::ShadowedLabel(card, "HeroNameTxt", ui::Center(0, -66, 520, 36), "", 28, kit::kInk);
    hero_widgets::UnlockRow unlock = hero_widgets::UnlockStatusWithButtons(card, "UnlockStatus", ui::Center(0, -122, 480, 56));
    // The buttons know only the hero id, so the result is passed on to the versus view, which is
    // looked up at that moment as in Call.
    unlock.buttons->onUnlockChanged = [](int heroId) {
        if (ModeVersus* v = ModeVersus::Instance.get()) v->OnUnlockChanged(heroId);
    };
    ctrl->unlockStatusCtrl = unlock.status;
    ctrl->unlockButtons = unlock.buttons;
    kit::Btn(card, "BtnClose", ui::Anchor({0.5f, 0}, {0, 24}, {200, 54}), "Close", kit::kSlate,
             Call(&ModeVersus::HidePanelUnlock), 24);
    // Left inactive, so that showing the panel later enables its controller, which then reads the
    // hero tapped last.
    panel->SetActive(false);
    return panel;
}

// Built like the unlock panel, but with a fixed text and a video button in place of the status
// row, since one video covers all the day's trial heroes.
GameObject* PanelTrial(MenuBuild& b) {
    GameObject* panel = kit::DimPanel(b.panels, "PanelVersusTrial");
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, 0, 600, 520), "TRY FOR TODAY");
    auto* ctrl = panel->AddComponent<PanelTrialHeroes>();
    UIImage* plate = ui::Panel(card, "Portrait", ui::Center(0, 40, 140, 140), kit::kPlate, ae::UIShape::RoundedRect, 14);
    plate->gameObject()->AddComponent<ae::UIMask>();
    ctrl->heroImg = ui::Node(plate->gameObject(), "HeroImg", ui::Fill())->AddComponent<HeroPortraitImage>();
    ctrl->heroNameTxt = kit::ShadowedLabel(card, "HeroNameTxt", ui::Center(0, -56, 520, 36), "", 28, kit::kInk);
    ae::UILabel* line = ui::Label(card, "Line", ui::Center(0, -106, 520, 56),
                                  "Watch one video to fight with every trial hero of the day until your next battle.",
                                  20, kit::kMuted);
    // The sentence is longer than one line of 520 units at this size, so it needs wrapping; the
    // box is 56 high to hold two lines.
    line->wrap = true;
    // The two buttons share the bottom edge: Watch covers -210 to -10 and Close covers 20 to 200,
    // which leaves 30 units between them. The built-in caption is empty because the text has its
    // own label, moved right to make room for the video icon.
    ae::UIButton* watch = kit::Btn(card, "BtnWatch", ui::Anchor({0.5f, 0}, {-110, 26}, {200, 56}), "", kit::kGreen,
                                   Call(&ModeVersus::WatchAdsToTrial));
    kit::VideoIcon(watch->gameObject(), "AdsImg", ui::Center(-54, 0, 40, 34));
    ui::Label(watch->gameObject(), "Caption", ui::Center(18, 0, 110, 40), "Watch", 24, kit::kInk,
              ae::TextAlign::Center, true);
    kit::Btn(card, "BtnClose", ui::Anchor({0.5f, 0}, {110, 26}, {180, 56}), "Close", kit::kSlate,
             Call(&ModeVersus::HidePanelTrial), 24);
    panel->SetActive(false);
    return panel;
}

// The ModeVersus component is added first because the later steps store their parts in its fields.
// The panels come last and are kept by their controllers, not by their nodes.
GameObject* BuildModeVersus(MenuBuild& b) {
    GameObject* view = ui::Node(b.views, "ModeVersus", ui::Fill());
    auto* v = view->AddComponent<ModeVersus>();
    v->heroScroller = Grid(view);
    Side(view, "Player", -505, "YOU", kPlayerColor, v->heroPreviewPlayerCtrl, v->heroDetailPlayerCtrl);
    Side(view, "Com", 505, "RIVAL", kComColor, v->heroPreviewComCtrl, v->heroDetailComCtrl);

    // Pick and Repick have the same position and size, so they are meant to be shown one at a
    // time. Nothing here chooses between them; the view gets both objects.
    v->btnPick = kit::Btn(view, "BtnPick", ui::Center(-135, -282, 240, 72), "PICK", kit::kBlue,
                          Call(&ModeVersus::PickPlayerHero), 32)
                     ->gameObject();
    v->btnRepick = kit::Btn(view, "BtnRepick", ui::Center(-135, -282, 240, 72), "REPICK", kit::kSlate,
                            Call(&ModeVersus::RepickHero), 32)
                       ->gameObject();
    // The button has no caption of its own because it carries two complete faces, Lit and Static,
    // each with its own FIGHT text.
    ae::UIButton* fight =
        kit::Btn(view, "BtnFight", ui::Center(135, -282, 240, 72), "", kit::kOrange, Call(&ModeVersus::Fight), 32);
    GameObject* lit = ui::Node(fight->gameObject(), "Lit", ui::Fill());
    kit::ShadowedLabel(lit, "Text", ui::Fill(), "FIGHT", 34, kit::kInk);
    // The negative insets push the gold outline 5 units past the button on each side, so it frames
    // the button and does not cover its edge.
    UIImage* glow = ui::Panel(lit, "Glow", ui::Stretch(-5, -5, -5, -5), Color::Clear(), ae::UIShape::RoundedRect, 16);
    glow->outlineColor = kit::kGold;
    glow->outlineThickness = 3;
    glow->raycastTarget = false;
    // Added after Lit, so it is drawn on top of it while both are active.
    UIImage* dull = ui::Panel(fight->gameObject(), "Static", ui::Fill(), Color::RGB(40, 44, 60, 235),
                              ae::UIShape::RoundedRect, 12);
    dull->raycastTarget = false;
    ui::Label(dull->gameObject(), "Text", ui::Fill(), "FIGHT", 32, kit::kMuted, ae::TextAlign::Center, true);
    v->btnFight = fight;
    v->btnFightCtrl = fight->gameObject()->AddComponentInit<BtnFightCtrl>([&](BtnFightCtrl& c) {
        // The dull face goes to btnImg and the lit one to btnSkeletonObj; swapping them would
        // reverse the two looks of the button.
        c.btnImg = dull->gameObject();
        c.btnSkeletonObj = lit;
    });

    ae::UIButton* boosts = kit::Btn(view, "BtnBoost", ui::Center(-505, -282, 250, 60), "BOOSTS", kit::kGreen,
                                    Call(&ModeVersus::ShowPanelBoost), 26);
    kit::VideoIcon(boosts->gameObject(), "AdsImg", ui::Center(-92, 0, 34, 28));

    // Mirrors the boosts button: the same size and height, at 505 instead of -505, so each sits
    // under its side's column.
    UIImage* reward = ui::Panel(view, "Reward", ui::Center(505, -282, 250, 60), kit::kPlate, ae::UIShape::RoundedRect, 16);
    GameObject* r = reward->gameObject();
    ui::Label(r, "Caption", ui::Center(-74, 0, 80, 40), "WIN", 22, kit::kMuted, ae::TextAlign::Center, true);
    kit::CoinIcon(r, "Coin", ui::Center(-12, 0, 38, 38));
    ae::UILabel* coins = kit::ShadowedLabel(r, "CoinTxt", ui::Center(62, 0, 100, 44), "", 30, kit::kGold);
    // The coin label is created empty; the controller writes the number when the node is enabled.
    r->AddComponent<RewardVersusCtrl>()->coinTxt = coins;

    v->panelUnlockCtrl = PanelUnlock(b)->GetComponent<PanelUnlockCtrl>();
    v->panelTrial = PanelTrial(b)->GetComponent<PanelTrialHeroes>();
    return view;
}

// The initializer runs while the program loads its static objects, so the view registers itself
// without a call from elsewhere. The last argument repeats the fight button's node name; rename
// both together.
const bool registered =
    MenuParts::Register(MenuPart::View("ModeVersus", "SelectModes", 20, BuildModeVersus, "BtnFight"));

}  // namespace
