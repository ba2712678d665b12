// The main view: the title, a large Play button (to mode selection) and the buttons for heroes,
// shop, quests and achievements, lucky wheel and login reward.
#include "data/db.h"
#include "data/hero_portrait_image.h"
#include "data/heroes_mng.h"
#include "engine/ui/ui.h"
#include "menu/gm.h"
#include "menu/main_ctrl.h"
#include "menu/menu_parts.h"
#include "menu/panel_daily_reward_ctrl.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// A hero standing guard at one side of the title, drawn from the look of a fixed hero.
void Guard(GameObject* view, const std::string& name, float x, int heroId, bool mirrored) {
    // x is the offset from the middle of the view; the portrait is looked up once, while the view
    // is being built.
    auto* img = ui::Node(view, name, ui::Center(x, 10, 300, 330))->AddComponent<HeroPortraitImage>();
    img->portrait = HeroesMng::Instance()->GetHeroAvatar(heroId);
    img->mirrored = mirrored;
}

ae::UIButton* SideButton(GameObject* parent, const std::string& name, float x, float y, const std::string& text,
                         Color color, std::function<void()> onClick) {
    // Fixes the size and font of the bottom row's buttons, so callers give only place, text,
    // colour and action.
    return kit::Btn(parent, name, ui::Center(x, y, 230, 62), text, color, std::move(onClick), 24);
}

GameObject* BuildMainView(MenuBuild& b) {
    GameObject* view = ui::Node(b.views, GM::kMainViewName, ui::Fill());
    ui::Panel(view, "Background", ui::Fill(), Color::White())->customDraw = kit::AuraBackdrop;
    // Equal offsets of 390 with a width of 300 put the two heroes from 240 to 540 units on either
    // side of the middle; only the right one is mirrored.
    Guard(view, "HeroLeft", -390, 0, false);
    Guard(view, "HeroRight", 390, 5, true);

    kit::ShadowedLabel(view, "Title", ui::Center(0, 170, 900, 130), "Aura Duel", 104, kit::kInk);
    ui::Panel(view, "Rule", ui::Center(0, 100, 420, 3), Color::RGB(110, 190, 255, 180));
    ui::Label(view, "Subtitle", ui::Center(0, 72, 900, 36), "One-on-one fighting", 26, kit::kMuted);

    kit::Btn(view, "BtnPlay", ui::Center(0, -30, 340, 96), "PLAY", kit::kOrange, [] {
        // GM is looked up at the press, not at the build, and a press without one does nothing.
        if (GM* gm = GM::Instance.get()) gm->ShowSelectModesView();
    }, 46);

    // Five buttons 230 wide stand 250 apart, which leaves gaps of 20; their outer edges at -615
    // and 615 fit the row's width of 1240.
    GameObject* row = ui::Node(view, "Buttons", ui::Anchor({0.5f, 0}, {0, 40}, {1240, 150}));
    SideButton(row, "BtnHeroes", -500, 0, "Heroes", kit::kBlue, [] {
        if (GM* gm = GM::Instance.get()) gm->ShowView("Heroes");
    });
    SideButton(row, "BtnShop", -250, 0, "Shop", kit::kGreen, [] {
        if (GM* gm = GM::Instance.get()) gm->ShowShopView(0);
    });
    SideButton(row, "BtnQuests", 0, 0, "Quests", kit::kBlue, [] {
        if (GM* gm = GM::Instance.get()) gm->ShowPanelQA();
    });
    SideButton(row, "BtnWheel", 250, 0, "Lucky wheel", kit::kBlue, [] {
        if (GM* gm = GM::Instance.get()) gm->ShowPanelLuckyWheel();
    });
    ae::UIButton* daily = SideButton(row, "BtnDailyGift", 500, 0, "Login gift", kit::kBlue, [] {
        GM* gm = GM::Instance.get();
        Db* db = ae::FindObjectOfType<Db>(true);
        // The reward day comes from the database, so until that has loaded the press opens
        // nothing.
        if (!gm || !db || !db->loadDbSuccess()) return;
        // The panel is shown first and then told the day, and panelDaily is tested because it is
        // set by the panel's own build.
        gm->ShowPanelDaily();
        if (gm->panelDaily) gm->panelDaily->ShowReward(db->rewardDay());
    });
    // Dimmed while it cannot be pressed.
    ui::Group(daily->gameObject(), 0.5f)->SetEnabled(false);

    auto* ctrl = view->AddComponent<MainCtrl>();
    ctrl->btnDailyGift = daily;
    b.gm->mainViewCtrl = ctrl;
    return view;
}

// The constant exists for its initialiser, which registers the builder during static
// initialisation; the view itself is made when the builder is called.
const bool registered = MenuParts::Register(MenuPart::View(GM::kMainViewName, "", 0, BuildMainView, "BtnPlay"));

}  // namespace
