// The hero gallery's screen (node "Heroes"): the hero grid on the left, the shown hero's
// preview, stats and unlock line on the right.
#include "engine/ui/ui.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/hero_screens/grids/hero_grid_view.h"
#include "menu/hero_screens/gallery/hero_element_ctrl.h"
#include "menu/hero_screens/widgets/hero_widgets.h"
#include "menu/hero_screens/widgets/heroes_header_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "menu/hero_screens/gallery/heroes_scroller.h"
#include "menu/hero_screens/gallery/heroes_view_ctrl.h"
#include "menu/shell/menu_parts.h"
#include "menu/hero_screens/unlock/unlock_status_ctrl.h"
#include "style/style_kit.h"

using ae::GameObject;
namespace ui = ae::ui;

namespace {

// Three cells with two gaps of 6 and the left padding of 7 take 7 + 528 + 12 = 547 units, which
// fits the grid's width of 560.
constexpr float kCellW = 176, kCellH = 117;

// The factory the scroller calls once per hero. The card comes back without a record or a
// scroller; MakeElements sets both.
HeroElementCtrl* Element(GameObject* content, int index) {
    return hero_grid_view::Card<HeroElementCtrl>(content, index, {kCellW, kCellH});
}

// Builds the widgets first and the controller last, because the controller's setup needs the
// pointers to all of them.
GameObject* BuildHeroes(MenuBuild& b) {
    GameObject* view = ui::Node(b.views, "Heroes", ui::Fill());
    kit::ShadowedLabel(view, "Title", ui::Center(-290, 262, 560, 50), "HEROES", 36, kit::kInk);
    HeroesHeaderCtrl* header = hero_widgets::HeroesHeader(view, "Header", ui::Center(330, 262, 420, 40));
    ae::UIScrollView* scroll =
        hero_grid_view::Grid(view, {kCellW, kCellH}, HeroesScroller::kPerRow, HeroesScroller::kRowHeight, 6, 7);
    // LoadData does nothing without elementPrefab and contentTrans. With scrollView set, scrolling
    // goes through the view's offset and not the content's position.
    auto* scroller = scroll->gameObject()->AddComponentInit<HeroesScroller>([&](HeroesScroller& s) {
        s.elementPrefab = Element;
        s.contentTrans = scroll->content;
        s.scrollView = scroll;
    });
    HeroesListPreviewCtrl* preview = hero_widgets::Preview(view, "Preview", ui::Center(330, 85, 440, 310));
    HeroesListDetailCtrl* stats = hero_widgets::StatPanel(view, "Stats", ui::Center(330, -165, 440, 170));
    hero_widgets::UnlockRow unlock = hero_widgets::UnlockStatusWithButtons(view, "UnlockStatus", ui::Center(330, -290, 440, 52));
    // The controller does not exist yet at this point, so the callback looks it up through
    // Instance when an unlock happens, and does nothing if there is none.
    unlock.buttons->onUnlockChanged = [](int heroId) {
        if (HeroesViewCtrl* v = HeroesViewCtrl::Instance.get()) v->OnUnlockChanged(heroId);
    };
    // Init needs heroesScroller to show anything; the other references are checked before each
    // use, so a missing widget is merely not updated.
    view->AddComponentInit<HeroesViewCtrl>([&](HeroesViewCtrl& v) {
        v.detailCtrl = stats;
        v.previewCtrl = preview;
        v.heroesScroller = scroller;
        v.UnlockedHeaderCtrl = header;
        v.unlockStatusCtrl = unlock.status;
        v.unlockButtons = unlock.buttons;
    });
    return view;
}

// Initialising this constant registers the builder as a side effect; nothing else in the file
// refers to BuildHeroes.
const bool registered = MenuParts::Register(MenuPart::View("Heroes", GM::kMainViewName, 31, BuildHeroes));

}  // namespace
