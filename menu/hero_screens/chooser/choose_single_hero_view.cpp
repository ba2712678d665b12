// The single-hero chooser's screen (node "ChooseSingleHero"): the hero grid on the left, the
// chosen hero's preview, stats and unlock line on the right, and under them the current mode's
// fight button (or a greyed one while the chosen hero is locked).
#include "engine/ui/ui.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/hero_screens/chooser/btn_fights_ctrl.h"
#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"
#include "menu/hero_screens/chooser/select_hero_element_ctrl.h"
#include "menu/hero_screens/chooser/select_heroes_scroller.h"
#include "menu/hero_screens/chooser/unlock_status_btn_ctrl.h"
#include "menu/hero_screens/grids/hero_grid_view.h"
#include "menu/hero_screens/widgets/hero_widgets.h"
#include "menu/hero_screens/widgets/heroes_header_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// Shared by the cards and the grid, so a change here keeps the two in step.
constexpr float kCellW = 132, kCellH = 84;

// Stands in for a prefab: given the content node and an index, it yields the card for that place.
SelectHeroElementCtrl* Element(GameObject* content, int index) {
    return hero_grid_view::Card<SelectHeroElementCtrl>(content, index, {kCellW, kCellH});
}

// Wraps a chooser action as a button callback. The chooser is looked up on each press instead of
// being captured, because the buttons are built before the component is added; with no chooser,
// the press does nothing.
template <class F>
std::function<void()> WithChooser(F f) {
    return [f] {
        if (ChooseSingleHeroCtrl* c = ChooseSingleHeroCtrl::Instance.get()) f(*c);
    };
}

GameObject* BuildChooser(MenuBuild& b) {
    GameObject* view = ui::Node(b.views, "ChooseSingleHero", ui::Fill());
    kit::ShadowedLabel(view, "Title", ui::Center(-290, 262, 560, 50), "CHOOSE YOUR HERO", 36, kit::kInk);
    HeroesHeaderCtrl* header = hero_widgets::HeroesHeader(view, "Header", ui::Center(330, 262, 420, 40));

    ae::UIScrollView* scroll =
        hero_grid_view::Grid(view, {kCellW, kCellH}, SelectHeroesScroller::kPerRow, SelectHeroesScroller::kRowHeight, 4, 6);
    auto* scroller = scroll->gameObject()->AddComponentInit<SelectHeroesScroller>([&](SelectHeroesScroller& s) {
        s.elementPrefab = Element;
        s.contentTrans = scroll->content;
        s.scrollView = scroll;
    });

    HeroesListPreviewCtrl* preview = hero_widgets::Preview(view, "Preview", ui::Center(330, 105, 440, 270));
    HeroesListDetailCtrl* stats = hero_widgets::StatPanel(view, "Stats", ui::Center(330, -120, 440, 160));
    hero_widgets::UnlockRow unlock = hero_widgets::UnlockStatusWithButtons(view, "UnlockStatus", ui::Center(330, -232, 440, 48), true);
    // The cast is not checked at run time: it holds only as long as UnlockStatusWithButtons,
    // called with these arguments, makes an UnlockStatusBtnCtrl.
    auto* status = static_cast<UnlockStatusBtnCtrl*>(unlock.status);
    // Brings a bought hero or a counted video to OnUnlockChanged, which updates the chooser around
    // the buttons.
    unlock.buttons->onUnlockChanged = [](int heroId) {
        if (ChooseSingleHeroCtrl* c = ChooseSingleHeroCtrl::Instance.get()) c->OnUnlockChanged(heroId);
    };

    // The holders below must keep their order, as BtnFightsCtrl picks them by child index: 0
    // story, 1 tournament, 2 training.
    GameObject* fights = ui::Node(view, "BtnFights", ui::Center(330, -298, 300, 70));
    // One holder per button (a button's lip is its sibling): story, tournament, training.
    const ui::RectSpec fill = ui::Fill();
    // Story: the level chosen on the map, fought with the hero chosen here.
    ae::UIButton* story = kit::Btn(ui::Node(fights, "Story"), "BtnFightStory", fill, "FIGHT", kit::kOrange, WithChooser([](ChooseSingleHeroCtrl& c) {
        // Fight goes first: it saves the story hero and sets gm->selectHeroId before the level
        // loads.
        c.Fight();
        if (GM* gm = GM::Instance.get()) gm->LoadStoryGamePlay();
    }), 36);
    ae::UIButton* tournament = kit::Btn(ui::Node(fights, "Tournament"), "BtnFight", fill, "FIGHT", kit::kOrange, WithChooser([](ChooseSingleHeroCtrl& c) {
        // Fight only sets gm->selectHeroId for a tournament, so it must precede the call that uses
        // the choice.
        c.Fight();
        if (GM* gm = GM::Instance.get()) gm->SelectTournamentHeroId();
    }), 36);
    // Needs no second call, since Fight starts the training battle itself.
    ae::UIButton* training = kit::Btn(ui::Node(fights, "Training"), "BtnFightTraining", fill, "TRAIN", kit::kOrange,
                                      WithChooser([](ChooseSingleHeroCtrl& c) { c.Fight(); }), 36);
    // Two layers decide what is seen: this component shows the mode's holder, while
    // ChooseSingleHeroCtrl switches the button inside it by the hero's lock state.
    fights->AddComponent<BtnFightsCtrl>();
    // Has the same rectangle as BtnFights, whose place it takes, but is a child of the view, so it
    // does not disturb the indexed holders.
    ae::UIButton* inactive = kit::Btn(view, "BtnInactive", ui::Center(330, -298, 300, 70), "LOCKED", kit::kSlate, {}, 32);
    inactive->interactable = false;
    inactive->gameObject()->SetActive(false);
    // Being a sibling, the lip is not hidden along with its button.
    if (GameObject* lip = ui::Find(view, "BtnInactiveLip")) lip->SetActive(false);
    // Enter presses the fight button shown.
    ae::Ref<GameObject> fightsRef = fights;
    // Zero-sized and clear, so it is there for the key and not the pointer; ChooserPart passes its
    // name to the menu.
    ui::Button(view, "BtnEnter", ui::Center(0, 0, 0, 0), "", Color::Clear(), [fightsRef] {
        if (!fightsRef) return;
        // activeInHierarchy needs both the holder and the button to be on. With a locked hero in
        // Story, the story holder is shown but its button is off, so none of the three paths
        // passes and Enter does nothing.
        for (const char* path : {"Story/BtnFightStory", "Tournament/BtnFight", "Training/BtnFightTraining"})
            if (GameObject* go = ui::Find(fightsRef.get(), path); go && go->activeInHierarchy()) ui::Click(fightsRef.get(), path);
    });

    // Added last, when the widgets it is wired to exist.
    view->AddComponentInit<ChooseSingleHeroCtrl>([&](ChooseSingleHeroCtrl& c) {
        c.detailCtrl = stats;
        c.previewCtrl = preview;
        c.heroScroller = scroller;
        c.updatedHeaderCtrl = header;
        c.unlockStatusCtrl = status;
        c.unlockButtons = unlock.buttons;
        c.btnFight = tournament;
        c.btnFightStory = story;
        c.btnFightTraining = training;
        c.btnInactive = inactive->gameObject();
    });
    return view;
}

MenuPart ChooserPart() {
    MenuPart part = MenuPart::View("ChooseSingleHero", "SelectModes", 23, BuildChooser, "BtnEnter");
    // A story fight's hero is chosen after its level: Back goes to the map.
    part.backOf = [] {
        // Worked out on each call, because the mode can change after registration: Story gives
        // gm->storyViewName, while Tournament, Training or a null GM gives SelectModes.
        GM* gm = GM::Instance.get();
        return gm && gm->gameModeSelected == GameMode::Story ? gm->storyViewName : std::string("SelectModes");
    };
    return part;
}

// Registers the view during static initialisation, normally before main, so ChooserPart must not
// need a live GM or scene; the build and back callbacks use those later.
const bool registered = MenuParts::Register(ChooserPart());

}  // namespace
