/*
 * Builds the menu's object tree in code: the manager, the backdrop, the views, the top bar and the
 * panels. Both the canvas root and the manager's object stay inactive during the work, so builders
 * can set fields on components that have not woken. A MenuBuild carries the shared nodes to the
 * registered parts, and must be filled before they run. At the end the canvas wakes first and the
 * manager second.
 */
#include "menu/shell/menu_scene.h"

#include <cmath>

#include "data/event_collect_ctrl.h"
#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "engine/device/scene_loader.h"
#include "engine/ui/ui.h"
#include "menu/autoplay/menu_autoplay.h"
#include "menu/meta/shop/shop_ctrl.h"
#include "menu/rewards/coin_event_ctrl.h"
#include "menu/rewards/gem_event_ctrl.h"
#include "menu/shell/btn_more_game_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/gm_sound_ctrl.h"
#include "menu/shell/menu_parts.h"
#include "menu/shell/menu_top_bar.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// A currency pill: the icon, the counter's label and the add button that opens the shop's tab.
template <class Counter>
GameObject* CurrencyPill(GameObject* bar, const std::string& name, float x, bool gem, int shopTab,
                         GameObject*& icon) {
    ae::UIImage* pill = ui::Panel(bar, name, ui::Anchor({1, 1}, {x, -14}, {230, 56}), Color::RGB(8, 10, 22, 235),
                                  ae::UIShape::RoundedRect, 28);
    pill->outlineColor = gem ? kit::kGemRim : kit::kGoldRim;
    pill->outlineThickness = 3;
    GameObject* p = pill->gameObject();
    // The icon goes back through the reference parameter, so that BuildTopBar can store it in
    // MenuBuild for the collect effects.
    icon = (gem ? kit::GemIcon(p, "Icon", ui::Anchor({0, 0.5f}, {6, 0}, {44, 44}))
                : kit::CoinIcon(p, "Icon", ui::Anchor({0, 0.5f}, {6, 0}, {44, 44})))
               ->gameObject();
    // The insets keep the number clear of its neighbours: the icon ends 50 from the left and the
    // add button starts 50 from the right. Of the pill's 230, the insets of 56 and 58 leave 116
    // for the text.
    ae::UILabel* txt = kit::ShadowedLabel(p, "Txt", ui::Stretch(56, 0, 58, 0), "00", 28, gem ? kit::kGem : kit::kGold,
                                          ae::TextAlign::Right);
    // The counter component sits on the label's own object.
    txt->gameObject()->AddComponent<Counter>();
    ae::UIButton* add = ui::Button(p, "BtnAdd", ui::Anchor({1, 0.5f}, {-6, 0}, {44, 44}), "+", kit::kGreen,
                                   [shopTab] {
                                       if (GM* gm = GM::Instance.get()) {
                                           gm->SetShopViewIdx(shopTab);  // the shop opens on the stored tab
                                           gm->ShowShopView(shopTab);
                                           // Already in the shop: the view stays, its tab changes.
                                           if (ShopCtrl* shop = ShopCtrl::Instance.get(); shop && shop->isActiveAndEnabled())
                                               shop->ShowViewByIndex(shopTab);
                                       }
                                   },
                                   30);
    // On a square of 44 by 44 this gives a round button.
    add->GetComponent<ae::UIImage>()->shape = ae::UIShape::Circle;
    return p;
}

GameObject* BuildTopBar(GameObject* root, MenuBuild& b) {
    GameObject* bar = ui::Node(root, "TopBar", ui::Anchor({0.5f, 1}, {0, 0}, {1280, 84}));
    // The shade fades from half-dark at one edge to fully clear at the other, so the bar has no
    // hard border against the view. The draw function ignores the panel's own colour.
    ui::Panel(bar, "Shade", ui::Fill(), Color::White())->customDraw = [](ae::Renderer& r, const ae::Rect& rc, Color) {
        kit::VerticalGradient(r, rc, Color::RGB(0, 0, 0, 160), Color::RGB(0, 0, 0, 0));
    };
    // The shade spans the whole bar and would otherwise catch presses meant for the view beneath.
    ui::Find(bar, "Shade")->GetComponent<ae::UIImage>()->raycastTarget = false;
    auto* top = bar->AddComponent<MenuTopBar>();
    // The click handler holds a Ref and tests it, because it may outlive the bar component.
    ae::Ref<MenuTopBar> topRef = top;
    top->btnBack = kit::Btn(bar, "BtnBack", ui::Anchor({0, 1}, {20, -14}, {150, 56}), "< Back", kit::kSlate,
                            [topRef] {
                                if (topRef) topRef->GoBack();
                            },
                            24);
    // The more-games link, in Back's corner on the main view, which has no Back.
    ae::UIButton* more = kit::Btn(bar, "BtnMoreGame", ui::Anchor({0, 1}, {20, -14}, {200, 56}), "More games",
                                  kit::kSlate, {}, 24);
    ae::Ref<BtnMoreGameCtrl> moreCtrl = more->gameObject()->AddComponent<BtnMoreGameCtrl>();
    // Subscribed after creation, because the component the handler needs is added to the button's
    // own object and so cannot exist earlier.
    more->onClick.Subscribe([moreCtrl] {
        if (moreCtrl) moreCtrl->OnClick();
    });
    top->btnMoreGame = more;
    // Measured from the bar's right edge, the coins take 570 to 340, the gems 322 to 92 and the
    // settings button 76 to 20. Widening a pill means moving its neighbours. The add buttons open
    // shop tab 1 for coins and 2 for gems.
    CurrencyPill<CoinEventCtrl>(bar, "Coins", -340, false, 1, b.coinIcon);
    CurrencyPill<GemEventCtrl>(bar, "Gems", -92, true, 2, b.gemIcon);
    ae::UIButton* settings = kit::Btn(bar, "BtnSetting", ui::Anchor({1, 1}, {-20, -14}, {56, 56}), "", kit::kBlue, [] {
        if (GM* gm = GM::Instance.get()) gm->ShowPanelSetting();
    });
    // A gear: a ring with teeth.
    ui::Panel(settings->gameObject(), "Gear", ui::Center(0, 0, 30, 30), Color::White())->customDraw =
        [](ae::Renderer& r, const ae::Rect& rc, Color tint) {
            const ae::Vec2 c = rc.Center();
            // Eight teeth, one every 45 degrees. d points outwards and n lies across it, so each
            // tooth is a rectangle 7 wide; at a width of 30 it runs from 9 to 15 from the centre.
            for (int i = 0; i < 8; ++i) {
                float a = ae::kPi * 2 * static_cast<float>(i) / 8;
                ae::Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
                ae::Vec2 p0 = c + d * (rc.w * 0.30f), p1 = c + d * (rc.w * 0.50f);
                r.FillPolygon({p0 - n * 3.5f, p1 - n * 3.5f, p1 + n * 3.5f, p0 + n * 3.5f}, kit::Mul(kit::kInk, tint));
            }
            // The disc's 0.34 reaches past the teeth's inner ends at 0.30, so no gap shows between
            // them.
            kit::FillEllipse(r, c, rc.w * 0.34f, rc.h * 0.34f, kit::Mul(kit::kInk, tint));
            // The hole is painted, not cut out, so its colour must match the button's.
            kit::FillEllipse(r, c, rc.w * 0.14f, rc.h * 0.14f, kit::Mul(kit::kBlue, tint));
        };
    return bar;
}

}  // namespace

bool BuildMenuScene() {
    ae::UICanvas* canvas = ui::Canvas("MenuCanvas");
    GameObject* root = canvas->gameObject();
    root->SetActive(false);  // everything wakes together once built

    // The manager wakes last, when the parts have set its fields.
    GameObject* gmGo = GameObject::Create("GM");
    gmGo->SetActive(false);
    gmGo->AddComponent<EventCollectCtrl>();
    auto* loader = gmGo->AddComponent<ae::SceneLoader>();
    GM* gm = gmGo->AddComponent<GM>();
    // Set while the manager is still inactive, so the loader is there when it wakes.
    gm->sceneLoader = loader;
    gmGo->AddComponent<GMSoundCtrl>();
    if (ae::AppOptions::Get().autoplay) gmGo->AddComponent<MenuAutoplay>();

    ui::Panel(root, "Background", ui::Fill(), Color::White())->customDraw = kit::Backdrop;
    MenuBuild b;
    b.gm = gm;
    b.canvas = root;
    ae::UIViews* views = ui::Views(root, "Views");
    gm->myGraph = views;
    b.views = views->gameObject();
    // Comes before the parts, so their builders can already use the coin and gem icons in
    // MenuBuild.
    BuildTopBar(root, b);
    // Created after the views and the top bar, so open panels are drawn over both.
    b.panels = ui::Node(root, "Panels", ui::Fill());
    gm->panelsRoot = b.panels;

    for (const MenuPart* part : MenuParts::Effective()) {
        GameObject* node = part->build ? part->build(b) : nullptr;
        // A part without a builder, or whose builder returns null, is logged and left out; the
        // rest of the menu is still built.
        if (!node) {
            ae::Log::Error(ae::Str("Menu part \"", part->node, "\" built nothing"));
            continue;
        }
        // Panels start closed. Which view is visible is left to the Show call below.
        if (part->kind == MenuPartKind::Panel) node->SetActive(false);
    }
    // The main view is chosen while the root is still inactive, so it is the current one when the
    // canvas wakes.
    views->Show(GM::kMainViewName);
    root->SetActive(true);
    gmGo->SetActive(true);
    return true;
}
