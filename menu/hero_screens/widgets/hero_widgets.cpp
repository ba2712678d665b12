/*
 * Assembles node trees for the hero screens and hangs controllers on them, handing those
 * controllers the labels, bars and icons they fill later. Texts that depend on a hero start empty,
 * and state marks such as the frame, the lock and the highlight start hidden until a controller
 * shows them. Inner sizes are computed from the RectSpec's size, so the grid, the stat panel and
 * the unlock rows need a rect with a real size, not just margins. HeroCard supplies the cells of
 * SingleHeroGrid, while UnlockStatusWithButtons joins StatusWidget and UnlockButtons under one
 * root. The pay and video click handlers hold Ref handles and test them before use.
 */
#include "menu/hero_screens/widgets/hero_widgets.h"

#include <cmath>

#include "data/hero_portrait_image.h"
#include "engine/anim/skeleton_graphic.h"
#include "menu/hero_screens/unlock/btn_unlock_coin.h"
#include "menu/hero_screens/unlock/btn_unlock_gem.h"
#include "menu/hero_screens/unlock/btn_unlock_hero_ctrl.h"
#include "menu/hero_screens/unlock/btn_unlock_by_spin.h"
#include "menu/hero_screens/unlock/btn_unlock_login.h"
#include "menu/hero_screens/unlock/btn_unlock_spin.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/hero_screens/unlock/btn_unlock_video.h"
#include "menu/hero_screens/unlock/btn_unlocked.h"
#include "menu/hero_screens/widgets/heroes_header_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "menu/hero_screens/grids/select_heroes_cell_view.h"
#include "menu/hero_screens/grids/select_heroes_controller.h"
#include "menu/hero_screens/grids/select_training_hero_cell_view.h"
#include "menu/hero_screens/grids/select_view_hero_single_cell_ctrl.h"
#include "menu/hero_screens/chooser/unlock_status_btn_ctrl.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
using ae::Rect;
using ae::Renderer;
using ae::UIImage;
using ae::Vec2;
namespace ui = ae::ui;

namespace hero_widgets {

namespace {

const Color kCellCard = Color::RGB(24, 30, 54);
const Color kFrame = Color::RGB(255, 206, 72);

// One cell of a grid row: a pressable card with the portrait, the name and the status line.
template <class Cell>
void HeroCell(GameObject* row, const std::string& name) {
    // The cell component goes on the card object itself, beside its UIButton, and is added last so
    // that the portrait, name, status and frame nodes already exist. Fill is enough as a rect
    // because the row's grid layout sets the cell size.
    HeroCard(row, name, ui::Fill())->AddComponent<Cell>();
}

}  // namespace

// The card object carries the background and the button, and everything visible on top hangs under
// Content. The node names are a contract with the cell controllers, so renaming one here means
// changing the code that looks it up.
GameObject* HeroCard(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    UIImage* card = ui::Panel(parent, name, rect, kCellCard, ae::UIShape::RoundedRect, 10);
    card->gameObject()->AddComponent<ae::UIButton>();
    GameObject* content = ui::Node(card->gameObject(), "Content", ui::Fill());
    // The 22-unit margin keeps the portrait clear of the name line, whose offset of 2 and height
    // of 20 add up to the same 22.
    UIImage* plate = ui::Panel(content, "Plate", ui::Stretch(4, 22, 4, 4), Color::RGB(10, 12, 24),
                               ae::UIShape::RoundedRect, 8);
    // Decoration does not take pointer hits, so a press on the portrait still reaches the card's
    // button. The strip and the frame below follow the same rule.
    plate->raycastTarget = false;
    // The mask clips the portrait to the plate's rounded corners.
    plate->gameObject()->AddComponent<ae::UIMask>();
    ui::Node(plate->gameObject(), "Avatar", ui::Fill())->AddComponent<HeroPortraitImage>();
    ui::Label(content, "Name", ui::Anchor({0.5f, 0}, {0, 2}, {104, 20}), "", 14, kit::kInk);
    // The status line over a dark strip, on the portrait's lower edge.
    UIImage* strip = ui::Panel(content, "Status", ui::Anchor({0.5f, 0}, {0, 31}, {96, 18}), Color::RGB(0, 0, 0, 170),
                               ae::UIShape::RoundedRect, 6);
    strip->raycastTarget = false;
    // The label sits on the strip's own object, so the status text and its dark background are
    // shown and hidden together.
    strip->gameObject()->AddComponentInit<ae::UILabel>([](ae::UILabel& l) {
        l.fontSize = 14;
        l.color = kit::kGold;
        l.bold = true;
    });
    // Needs the strip's rect to be in place, because the marks take their size from its height: 18
    // - 5 gives 13 by 13 units.
    StatusMarks(strip->gameObject());
    // A clear fill leaves just the gold outline visible, so the frame can lie over the whole card
    // without covering the portrait.
    UIImage* frame = ui::Panel(content, "Frame", ui::Fill(), Color::Clear(), ae::UIShape::RoundedRect, 10);
    frame->outlineColor = kFrame;
    frame->outlineThickness = 4;
    frame->raycastTarget = false;
    frame->gameObject()->SetActive(false);
    return card->gameObject();
}

namespace {

// A rounded dark plate with a lit edge (the style kit's card without its title).
GameObject* Plate(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    UIImage* plate = ui::Panel(parent, name, rect, kit::kCard, ae::UIShape::RoundedRect, 18);
    plate->outlineColor = kit::kCardEdge;
    plate->outlineThickness = 3;
    return plate->gameObject();
}

// A row of the stat panel: the caption, the value and the bar.
void StatRow(GameObject* card, const std::string& key, const std::string& caption, float y, Color fill,
             ae::Ref<ae::UILabel>& text, ae::Ref<ae::UIProgressBar>& bar) {
    // Here y is the row's top edge, measured from the top of the card, so it is negative. The
    // pivots are moved to the top corners to make that hold for the caption, the value and the bar
    // alike. The label and the bar are handed back through text and bar, which are the
    // controller's own fields.
    ui::Label(card, key + "Caption", ui::Anchor({0, 1}, {20, y}, {70, 30}), caption, 20, kit::kMuted,
              ae::TextAlign::Left, true)
        ->gameObject()
        ->GetComponent<ae::UIRect>()
        ->pivot = {0, 1};
    ae::UILabel* value = ui::Label(card, key + "Txt", ui::Anchor({1, 1}, {-20, y}, {90, 30}), "", 22, kit::kInk,
                                   ae::TextAlign::Right, true);
    value->gameObject()->GetComponent<ae::UIRect>()->pivot = {1, 1};
    text = value;
    // The bar is 12 high in a row of 30, so moving it down by 9 centres it.
    ae::UIProgressBar* b = ui::ProgressBar(card, key + "Progressor", ui::Anchor({0, 1}, {96, y - 9}, {0, 12}), fill,
                                           Color::RGB(8, 10, 20), 6);
    ae::UIRect* r = b->gameObject()->GetComponent<ae::UIRect>();
    // Anchoring to both sides makes the bar follow the card's width, and sizeDelta.x is then what
    // is taken off that width. It starts at 96, past the caption's end at 90, and stops 118 short
    // of the right edge, clear of the value's 110. On a card 380 wide the bar is 380 - 214 = 166
    // long.
    r->anchorMax = {1, 1};
    r->pivot = {0, 1};
    r->sizeDelta = {-96 - 118, 12};
    bar = b;
}

}  // namespace

// The picture is drawn by code in fractions of the image's rect, so one icon works at any size.
// The kind is captured by value and stays fixed for the life of this image.
UIImage* KindIcon(GameObject* parent, const std::string& name, const ui::RectSpec& rect, int icon) {
    UIImage* img = ui::Panel(parent, name, rect, Color::White());
    img->raycastTarget = false;
    img->customDraw = [icon](Renderer& r, const Rect& rc, Color tint) {
        // Multiplying each colour by the tint lets the image's own colour dim or fade the whole
        // icon.
        auto M = [&](Color c) { return kit::Mul(c, tint); };
        // Turns fractions of the rect into a point; y grows downwards, so P(0.5f, 0.98f) is the
        // gem's lower tip.
        auto P = [&](float x, float y) { return Vec2{rc.x + rc.w * x, rc.y + rc.h * y}; };
        Vec2 c = rc.Center();
        float rad = std::min(rc.w, rc.h) * 0.5f;
        switch (icon) {
            case UnlockStatusCtrl::kCoin:
                r.FillCircle(c, rad, M(kit::kGoldRim));
                r.FillCircle(c, rad * 0.8f, M(kit::kGold));
                // The text is raised by 0.62 of the radius, about half its font size of 1.2 radii,
                // to centre the sign in the coin.
                r.DrawText("$", {c.x, c.y - rad * 0.62f}, rad * 1.2f, M(kit::kGoldRim), ae::TextAlign::Center, true);
                break;
            case UnlockStatusCtrl::kGem:
                r.FillPolygon({P(0.5f, 0.02f), P(0.96f, 0.36f), P(0.5f, 0.98f), P(0.04f, 0.36f)}, M(kit::kGemRim));
                r.FillPolygon({P(0.5f, 0.12f), P(0.84f, 0.37f), P(0.5f, 0.86f), P(0.16f, 0.37f)}, M(kit::kGem));
                break;
            case UnlockStatusCtrl::kVideo:
                r.FillCircle(c, rad, M(kit::kRed));
                r.FillPolygon({P(0.38f, 0.28f), P(0.74f, 0.5f), P(0.38f, 0.72f)}, M(Color::White()));
                break;
            case UnlockStatusCtrl::kSpin:
                // A wheel of six coloured slices.
                for (int i = 0; i < 6; ++i) {
                    // A slice spans a third of pi, 60 degrees: i = 0 covers 0 to 60 and i = 5
                    // covers 300 to 360. The extra point at the middle angle brings the outer edge
                    // closer to a true arc than a single chord would.
                    float a0 = ae::kPi * i / 3.f, a1 = ae::kPi * (i + 1) / 3.f;
                    Color s = i % 2 ? kit::kBlue : kit::kOrange;
                    r.FillPolygon({c, {c.x + std::cos(a0) * rad, c.y + std::sin(a0) * rad},
                                   {c.x + std::cos((a0 + a1) / 2) * rad, c.y + std::sin((a0 + a1) / 2) * rad},
                                   {c.x + std::cos(a1) * rad, c.y + std::sin(a1) * rad}},
                                  M(s));
                }
                r.FillCircle(c, rad * 0.22f, M(kit::kInk));
                break;
            // Also catches any number without a case of its own, so an unexpected kind still draws
            // something.
            default:
                // A gift box with its ribbon.
                r.FillRect({rc.x + rc.w * 0.1f, rc.y + rc.h * 0.38f, rc.w * 0.8f, rc.h * 0.56f}, M(kit::kGreen));
                // The lid reaches down to 0.42 of the height and overlaps the box, which begins at
                // 0.38, so no gap shows between them. The ribbon comes afterwards to lie across
                // both.
                r.FillRect({rc.x + rc.w * 0.04f, rc.y + rc.h * 0.26f, rc.w * 0.92f, rc.h * 0.16f}, M(kit::kGreen));
                r.FillRect({rc.x + rc.w * 0.44f, rc.y + rc.h * 0.26f, rc.w * 0.12f, rc.h * 0.68f}, M(kit::kGold));
                r.FillCircle(P(0.38f, 0.2f), rad * 0.16f, M(kit::kGold));
                r.FillCircle(P(0.62f, 0.2f), rad * 0.16f, M(kit::kGold));
                break;
        }
    };
    return img;
}

// Builds one row as a template and leaves filling it to SelectHeroesController. The training flag
// changes nothing but the cell component; layout and node names are the same for both kinds.
SelectHeroesController* SingleHeroGrid(GameObject* parent, const std::string& name, const ui::RectSpec& rect,
                                       bool training) {
    ae::UIRecyclingScrollView* scroller = ui::RecyclingScrollView(parent, name, rect, Color::RGB(8, 10, 22, 160));
    scroller->lookAhead = SelectHeroesController::kRowHeight * 0.5f;
    GameObject* view = scroller->gameObject();
    // The row template: five cells side by side, kept inactive beside the content.
    GameObject* row = ui::Node(view, "RowTemplate", ui::Anchor({0, 1}, {0, 0}, {rect.size.x, 90}));
    // Worked for a width of 560: a column is 112, a cell 104 and the gap 8. With the left padding
    // of 4, five cells end at 4 + 5 * 104 + 4 * 8 = 556, leaving an equal 4 on the right.
    // Vertically 3 + 84 leaves 3 of the row's 90.
    float cellW = rect.size.x / kCellsPerRow;
    ae::UIGridLayout* g = ui::Grid(row, {cellW - 8, 84}, kCellsPerRow, {8, 0});
    g->paddingLeft = 4;
    g->paddingTop = 3;
    g->fitContent = false;
    for (int i = 0; i < kCellsPerRow; ++i) {
        if (training)
            HeroCell<SelectTrainingHeroCellView>(row, "Cell" + std::to_string(i));
        else
            HeroCell<SelectViewHeroSingleCellCtrl>(row, "Cell" + std::to_string(i));
    }
    // Added after the cells, so the row component finds them already in place.
    row->AddComponent<SelectHeroesCellView>();
    // Switched off once complete, because the row is just a pattern and must not appear in the
    // grid itself.
    row->SetActive(false);
    ae::Ref<GameObject> tmpl = row;
    return view->AddComponentInit<SelectHeroesController>([&](SelectHeroesController& c) {
        c.scroller = scroller;
        c.cellViewPrefab = tmpl;
        // Has to match the number of cells built into the template above; both come from
        // kCellsPerRow.
        c.numberOfCellsPerRow = kCellsPerRow;
    });
}

// The height must be at least 160, otherwise the step falls below the 30 units of a row and the
// rows overlap.
HeroesListDetailCtrl* StatPanel(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    GameObject* card = Plate(parent, name, rect);
    auto* c = card->AddComponent<HeroesListDetailCtrl>();
    // Four rows spread over the plate.
    float step = (rect.size.y - 40) / 4, top = -20 - (step - 30) * 0.5f;
    StatRow(card, "Atk", "ATK", top, Color::RGB(255, 112, 84), c->textAtk, c->powerProgressor);
    StatRow(card, "Hp", "HP", top - step, Color::RGB(90, 220, 120), c->textHp, c->hpProgressor);
    // The row captioned KI is bound to the controller's mp fields.
    StatRow(card, "Mp", "KI", top - 2 * step, Color::RGB(90, 170, 255), c->textMp, c->mpProgressor);
    StatRow(card, "Crit", "CRIT", top - 3 * step, Color::RGB(255, 206, 72), c->textCrit, c->critProgressor);
    return c;
}

// The layers are added from back to front: highlight, floor shadow, figure, name and lock. Keep
// that order when adding parts, since the figure has to stand in front of the light and the
// shadow.
HeroesListPreviewCtrl* Preview(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    GameObject* card = Plate(parent, name, rect);
    auto* c = card->AddComponent<HeroesListPreviewCtrl>();
    UIImage* light = ui::Panel(card, "SelectLight", ui::Stretch(8, 40, 8, 44), Color::White());
    light->raycastTarget = false;
    light->customDraw = [](Renderer& r, const Rect& rc, Color tint) {
        // Four ellipses of shrinking size, at 1, 0.8, 0.6 and 0.4 of the full radii, share one
        // centre. Each is faint, and where they overlap the alpha adds up, which gives a glow that
        // is brightest in the middle.
        for (int i = 0; i < 4; ++i) {
            float k = 1.f - i * 0.2f;
            kit::FillEllipse(r, {rc.Center().x, rc.y + rc.h * 0.62f}, rc.w * 0.45f * k, rc.h * 0.4f * k,
                             kit::Mul(Color::RGB(255, 206, 72, 40), tint));
        }
    };
    // Stays dark until the controller's ActiveSelectLight is called.
    light->gameObject()->SetActive(false);
    c->selectLight = light->gameObject();
    // The figure stands on a soft floor shadow.
    UIImage* floor = ui::Panel(card, "Floor", ui::Anchor({0.5f, 0}, {0, 50}, {rect.size.x * 0.45f, 20}),
                               Color::RGB(0, 0, 0, 120));
    floor->raycastTarget = false;
    // In this lambda c is the image's colour, not the controller of the enclosing function.
    floor->customDraw = [](Renderer& r, const Rect& rc, Color c) {
        kit::FillEllipse(r, rc.Center(), rc.w * 0.5f, rc.h * 0.5f, c);
    };
    // The margin of 48 equals the name's offset of 14 plus its height of 34, so the figure keeps
    // out of the title.
    GameObject* fig = ui::Node(card, "Graphic", ui::Stretch(20, 46, 20, 48));
    // Only the playback settings are made here; the skeleton itself arrives when the controller
    // loads a hero's idle asset.
    c->previewGraphic = fig->AddComponentInit<ae::SkeletonGraphic>([](ae::SkeletonGraphic& s) {
        s.startingAnimation = "idle";
        s.startingLoop = true;
        s.fill = 0.92f;
        s.raycastTarget = false;
    });
    c->heroNameTxt = kit::ShadowedLabel(card, "HeroNameTxt", ui::Anchor({0.5f, 1}, {0, -14}, {rect.size.x - 30, 34}),
                                        "", 28, kit::kInk);
    GameObject* lock = ui::Node(card, "IconLock", ui::Anchor({1, 0}, {-34, 30}, {40, 44}));
    UIImage* lockImg = ui::Panel(lock, "Img", ui::Fill(), Color::White());
    lockImg->raycastTarget = false;
    lockImg->customDraw = [](Renderer& r, const Rect& rc, Color tint) {
        Color body = kit::Mul(kit::kGold, tint), dark = kit::Mul(kit::kGoldRim, tint);
        // The ring is drawn first so that the body covers its lower part and leaves the upper arc
        // as the shackle.
        r.DrawCircle({rc.Center().x, rc.y + rc.h * 0.36f}, rc.w * 0.28f, dark, rc.w * 0.12f);
        r.FillRect({rc.x + rc.w * 0.1f, rc.y + rc.h * 0.42f, rc.w * 0.8f, rc.h * 0.56f}, body);
        r.FillCircle({rc.Center().x, rc.y + rc.h * 0.66f}, rc.w * 0.09f, dark);
    };
    // Hidden at first; SetHeroPreview decides from the hero's unlocked state.
    lock->SetActive(false);
    c->iconLockObj = lock;
    return c;
}

namespace {

// The status widget's groups: the kind icon and the line (labelWidth wide) while locked,
// "Unlocked" once unlocked, and the kinds' icons it takes its look from.
UnlockStatusCtrl* StatusWidget(GameObject* root, const ui::RectSpec& rect, bool withButton, float labelWidth) {
    // The choice of component matters to callers: only with withButton is the result an
    // UnlockStatusBtnCtrl, which the cast in UnlockStatus relies on.
    UnlockStatusCtrl* c = withButton ? root->AddComponent<UnlockStatusBtnCtrl>() : root->AddComponent<UnlockStatusCtrl>();
    GameObject* locked = ui::Node(root, "Locked", ui::Fill());
    float h = rect.size.y;
    // Kind 0 just fills the place until the controller picks the real icon. The icon is 0.7 of the
    // height and begins at 6, so the label's start at 0.7h + 16 leaves a gap of 10.
    c->iconImg = KindIcon(locked, "Icon", ui::Anchor({0, 0.5f}, {6, 0}, {h * 0.7f, h * 0.7f}), 0);
    c->label = ui::Label(locked, "Label", ui::Anchor({0, 0.5f}, {h * 0.7f + 16, 0}, {labelWidth, h}), "", 24, kit::kInk,
                         ae::TextAlign::Left, true);
    GameObject* unlocked = ui::Node(root, "Unlocked", ui::Fill());
    ui::Label(unlocked, "Label", ui::Fill(), "Unlocked", 24, kit::kGreen, ae::TextAlign::Center, true);
    unlocked->SetActive(false);
    // Mind the names: unlockObj is the group shown while the hero is still locked, and unlockedObj
    // is the one shown afterwards.
    c->unlockObj = locked;
    c->unlockedObj = unlocked;
    GameObject* sprites = ui::Node(root, "Sprites", ui::Fill());
    // The index is the kind number that KindIcon draws, so the order of iconSprites must stay that
    // of the kinds. Their parent is switched off, which keeps them from showing while they remain
    // available to the controller.
    for (int i = 0; i < 5; ++i) c->iconSprites[static_cast<std::size_t>(i)] = KindIcon(sprites, "Icon" + std::to_string(i), ui::Fill(), i);
    sprites->SetActive(false);
    return c;
}

}  // namespace

// The callbacks are moved into their buttons. Without withButton no second button is made and
// onBtn is dropped.
UnlockStatusCtrl* UnlockStatus(GameObject* parent, const std::string& name, const ui::RectSpec& rect,
                               std::function<void()> onUnlock, bool withButton, std::function<void()> onBtn) {
    GameObject* root = ui::Node(parent, name, rect);
    float h = rect.size.y;
    // The label gets what remains after the icon and 160 units kept for the gaps and the button: a
    // rect of 500 by 50 leaves 500 - 35 - 160 = 305.
    UnlockStatusCtrl* c = StatusWidget(root, rect, withButton, rect.size.x - h * 0.7f - 160);
    // Placed inside the locked group, so it disappears together with the cost line once the hero
    // is unlocked.
    c->btnUnlock = kit::Btn(c->unlockObj.get(), "BtnUnlock", ui::Anchor({1, 0.5f}, {-70, 0}, {130, h}), "UNLOCK",
                            kit::kOrange, std::move(onUnlock), 22);
    if (withButton)
        static_cast<UnlockStatusBtnCtrl*>(c)->btn =
            kit::Btn(root, "Btn", ui::Anchor({1, 0.5f}, {-70, -h - 10}, {130, h}), "TRY", kit::kBlue, std::move(onBtn), 22);
    return c;
}

UnlockRow UnlockStatusWithButtons(GameObject* parent, const std::string& name, const ui::RectSpec& rect,
                                  bool withButton) {
    GameObject* root = ui::Node(parent, name, rect);
    // The buttons take half the row but no more than 220: a row 400 wide gives them 200, one 600
    // wide gives 220.
    const float h = rect.size.y, buttonsW = std::min(220.f, rect.size.x * 0.5f);
    UnlockRow row;
    // With 600 by 50 the line is 600 - 35 - 220 - 24 = 321 wide. The status controller's
    // btnUnlock, and btn when withButton is set, stay unset here, so code using them must allow
    // for that.
    row.status = StatusWidget(root, rect, withButton, rect.size.x - h * 0.7f - buttonsW - 24);
    row.buttons = UnlockButtons(root, "Buttons", ui::Anchor({1, 0.5f}, {0, 0}, {buttonsW, h}));
    return row;
}

// The slot numbers in btns are a contract with BtnUnlockStatesCtrl: 0 unlocked, 1 coin, 2 gem, 3
// video, 4 spin, 5 by spin, 6 login. Moving a button to another slot changes which state shows it.
BtnUnlockStatesCtrl* UnlockButtons(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    GameObject* root = ui::Node(parent, name, rect);
    auto* holder = root->AddComponent<BtnUnlockStatesCtrl>();
    // The font follows the height until it reaches 22: a height of 40 gives 18.4, and from about
    // 48 on it stays at 22.
    const float w = rect.size.x, h = rect.size.y, size = std::min(22.f, h * 0.46f);
    // Seven buttons over each other, one shown: no lips, which would show through.
    auto button = [&](const std::string& node, const std::string& text, Color color) {
        // No handler is passed, because the component a click must call is added to the button
        // afterwards and subscribed then.
        ae::UIButton* b = ui::Button(root, node, ui::Fill(), text, color, {}, size);
        auto* img = b->GetComponent<UIImage>();
        img->outlineColor = kit::Shade(color, 1.35f).WithAlpha(0.9f);
        img->outlineThickness = 2;
        return b;
    };
    auto label = [](ae::UIButton* b) { return ui::Find<ae::UILabel>(b->gameObject(), "Text"); };
    // A pay button: "Buy", the coin or gem mark, the price.
    auto pay = [&](const std::string& node, Color color, bool gem) {
        ae::UIButton* b = button(node, "", color);
        GameObject* go = b->gameObject();
        // For 220 by 50 the mark is 28 wide and starts at 67.2. The price starts at 101.2 and is
        // 110.8 wide, so it ends at 212, 8 units before the right edge.
        const float mark = h * 0.56f, left = 10 + w * 0.26f;
        ae::UILabel* caption = ui::Label(go, "Caption", ui::Anchor({0, 0.5f}, {10, 0}, {w * 0.26f, h}), "Buy", size,
                                         Color::White(), ae::TextAlign::Left, true);
        if (gem)
            kit::GemIcon(go, "Mark", ui::Anchor({0, 0.5f}, {left, 0}, {mark, mark}));
        else
            kit::CoinIcon(go, "Mark", ui::Anchor({0, 0.5f}, {left, 0}, {mark, mark}));
        ae::UILabel* price = ui::Label(go, "Price", ui::Anchor({0, 0.5f}, {left + mark + 6, 0}, {w - left - mark - 14, h}),
                                       "", size, Color::White(), ae::TextAlign::Left, true);
        // The caption goes to the shared BtnUnlockHeroCtrl, while the price label is returned for
        // the coin or gem component to fill.
        go->AddComponentInit<BtnUnlockHeroCtrl>([&](BtnUnlockHeroCtrl& c) { c.label = caption; });
        return std::pair{b, price};
    };

    // An unlocked hero's button shows nothing.
    holder->btns[0] = ui::Node(root, "BtnUnlocked", ui::Fill())->AddComponent<BtnUnlocked>();
    auto [b1, coinPrice] = pay("BtnUnlockCoin", kit::kGold, false);
    auto* coin = b1->gameObject()->AddComponent<BtnUnlockCoin>();
    coin->textCoin = coinPrice;
    // The handler keeps a Ref rather than the raw pointer, so a click arriving after the component
    // is gone does nothing. The gem and video buttons do the same.
    ae::Ref<BtnUnlockCoin> coinRef = coin;
    b1->onClick.Subscribe([coinRef] {
        if (coinRef) coinRef->UnlockHero();
    });
    holder->btns[1] = coin;
    auto [b2, gemPrice] = pay("BtnUnlockGem", kit::kBlue, true);
    auto* gem = b2->gameObject()->AddComponent<BtnUnlockGem>();
    gem->textGem = gemPrice;
    ae::Ref<BtnUnlockGem> gemRef = gem;
    b2->onClick.Subscribe([gemRef] {
        if (gemRef) gemRef->UnlockHero();
    });
    holder->btns[2] = gem;
    // The video button: the video mark, then "watch n/m".
    ae::UIButton* b3 = button("BtnUnlockVideo", "", kit::kGreen);
    const float mark = h * 0.6f;
    ae::UIImage* ads = kit::VideoIcon(b3->gameObject(), "AdsImg", ui::Anchor({0, 0.5f}, {10, 0}, {mark * 1.15f, mark}));
    auto* video = b3->gameObject()->AddComponent<BtnUnlockVideo>();
    // At 220 by 50 the video mark is 34.5 wide, the count starts at 50.5 and also ends at 212.
    video->textVideo = ui::Label(b3->gameObject(), "Count", ui::Anchor({0, 0.5f}, {16 + mark * 1.15f, 0}, {w - 24 - mark * 1.15f, h}),
                                 "", size, Color::White(), ae::TextAlign::Center, true);
    // This button has no caption to hand over; its BtnUnlockHeroCtrl gets the video mark instead.
    b3->gameObject()->AddComponentInit<BtnUnlockHeroCtrl>([&](BtnUnlockHeroCtrl& c) { c.iconAdsObj = ads->gameObject(); });
    ae::Ref<BtnUnlockVideo> videoRef = video;
    b3->onClick.Subscribe([videoRef] {
        if (videoRef) videoRef->UnlockHero();
    });
    holder->btns[3] = video;
    // The button's own "Text" label is looked up below and becomes the spin count, unlike the pay
    // buttons, which add separate labels.
    ae::UIButton* b4 = button("BtnUnlockSpin", " ", kit::kSlate);
    // The spin, wheel and login buttons only tell how the hero is obtained, so they cannot be
    // pressed and have no handler.
    b4->interactable = false;
    auto* spin = b4->gameObject()->AddComponent<BtnUnlockSpin>();
    spin->textSpin = label(b4);
    holder->btns[4] = spin;
    ae::UIButton* b5 = button("BtnUnlockBySpin", "LUCKY WHEEL", kit::kSlate);
    b5->interactable = false;
    holder->btns[5] = b5->gameObject()->AddComponent<BtnUnlockBySpin>();
    ae::UIButton* b6 = button("BtnUnlockLogin", "LOGIN GIFT", kit::kSlate);
    b6->interactable = false;
    holder->btns[6] = b6->gameObject()->AddComponent<BtnUnlockLogin>();
    // The unlocked button counts as the one shown until the first choice.
    for (int i = 1; i < BtnUnlockStatesCtrl::kButtons; ++i) {
        // Slots are dereferenced without a check, so all of them from 1 up to kButtons must be
        // filled before this loop.
        ae::GameObject* go = holder->btns[static_cast<std::size_t>(i)]->gameObject();
        go->SetActive(false);
    }
    return holder;
}

void StatusMarks(GameObject* strip) {
    ae::UIRect* r = strip->GetComponent<ae::UIRect>();
    // Falls back to 12 when the strip has no UIRect.
    const float s = r ? r->sizeDelta.y - 5 : 12;
    // Both marks occupy the same spot, so at most one of them should be active at a time.
    kit::CoinIcon(strip, "Coin", ui::Anchor({0, 0.5f}, {2, 0}, {s, s}))->gameObject()->SetActive(false);
    kit::GemIcon(strip, "Gem", ui::Anchor({0, 0.5f}, {2, 0}, {s, s}))->gameObject()->SetActive(false);
}

// The controller is put on the label's own object because UpdateStatus looks for the UILabel
// there.
HeroesHeaderCtrl* HeroesHeader(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    ae::UILabel* l = kit::ShadowedLabel(parent, name, rect, "", 24, kit::kMuted);
    return l->gameObject()->AddComponent<HeroesHeaderCtrl>();
}

}  // namespace hero_widgets
