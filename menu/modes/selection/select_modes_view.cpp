// The mode selection screen (node "SelectModes"): one tab per mode down the left side and, beside
// it, the selected mode's content: the difficulty with its reward preview for Versus and
// Tournament, the tournament's enter buttons, and the button that goes on into the mode.
#include "engine/ui/ui.h"
#include "menu/modes/selection/btn_mode_nav_ctrl.h"
#include "menu/modes/selection/btn_tournaments_ctrl.h"
#include "menu/modes/selection/content_tournament_ctrl.h"
#include "menu/modes/selection/content_versus_ctrl.h"
#include "menu/modes/selection/mode_content_ctrl.h"
#include "menu/modes/selection/select_modes_ctrl.h"
#include "menu/modes/selection/select_modes_tournament_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// The name is used to build node names such as "BtnVersus" and "ContentVersus"; the title appears
// on both the tab and the content, and the color tints them.
struct ModeLook {
    const char* name;
    const char* title;
    const char* line;
    Color color;
};

// The row order must follow the GameMode values, because the row index becomes the tab's btnId and
// the content's child index. A new row also needs a content of its own and a higher tab count in
// BuildSelectModes.
const ModeLook kModes[] = {
    {"Versus", "VERSUS", "Pick your hero and your rival, and fight one duel.", Color::RGB(236, 112, 60)},
    {"Story", "STORY", "Fight through the chapters of the story, boss after boss.", Color::RGB(80, 170, 110)},
    {"Tournament", "TOURNAMENT", "Sixteen fighters, four rounds, one champion.", Color::RGB(212, 170, 50)},
    {"Training", "TRAINING", "A relaxed fight against an easy opponent.", Color::RGB(80, 140, 230)},
};

// Builds one tab in its unselected look: the off image visible, the on image and the side bar
// hidden, the label grey. This is the state HideSelected restores.
BtnModeNavCtrl* Tab(GameObject* column, int mode) {
    const ModeLook& look = kModes[mode];
    // Tabs hang from the column's top at 0, -124, -248 and -372. With a height of 108 that leaves
    // gaps of 16, and the last one ends at 480, the column's height.
    GameObject* tab = ui::Node(column, std::string("Btn") + look.name, ui::Anchor({0, 1}, {0, -124.f * mode}, {310, 108}));
    GameObject* body = ui::Node(tab, "Body", ui::Fill());
    ae::UIImage* off = ui::Panel(body, "OffImg", ui::Fill(), kit::kCard, ae::UIShape::RoundedRect, 18);
    off->outlineColor = kit::kSlate;
    off->outlineThickness = 2;
    // The decorative images ignore the pointer, which leaves it to the transparent "Hit" panel.
    off->raycastTarget = false;
    ae::UIImage* on = ui::Panel(body, "OnImg", ui::Fill(), kit::Shade(look.color, 0.8f), ae::UIShape::RoundedRect, 18);
    on->outlineColor = kit::Shade(look.color, 1.3f);
    on->outlineThickness = 3;
    on->raycastTarget = false;
    on->gameObject()->SetActive(false);
    ae::UIImage* sel = ui::Panel(body, "Selected", ui::Anchor({1, 0.5f}, {16, 0}, {14, 60}), kit::kInk,
                                 ae::UIShape::RoundedRect, 7);
    sel->raycastTarget = false;
    sel->gameObject()->SetActive(false);
    ae::UILabel* label = kit::ShadowedLabel(body, "Label", ui::Stretch(24, 0, 16, 0), look.title, 34,
                                            Color::RGB(144, 144, 144), ae::TextAlign::Left);
    // The marker has to be created after "Body" and before "Hit", since BtnTournamentsCtrl
    // switches whatever is child 1. On the other tabs child 1 is "Hit", so that component must not
    // be added to them.
    if (mode == static_cast<int>(GameMode::Tournament)) {
        // Child 1: the marker shown while no tournament is in progress.
        ae::UIImage* badge =
            ui::Panel(tab, "Marker", ui::Anchor({1, 1}, {-8, 10}, {70, 30}), kit::kRed, ae::UIShape::RoundedRect, 15);
        badge->raycastTarget = false;
        ui::Label(badge->gameObject(), "Text", ui::Fill(), "NEW", 18, kit::kInk, ae::TextAlign::Center, true);
    }
    ae::UIButton* btn = tab->AddComponent<ae::UIButton>();
    btn->targetGraphic = off;
    ui::Panel(tab, "Hit", ui::Fill(), Color::Clear());  // catches the pointer over the whole tab
    auto* nav = tab->AddComponentInit<BtnModeNavCtrl>([&](BtnModeNavCtrl& n) {
        n.selectedObj = sel->gameObject();
        n.label = label;
        n.onImg = on->gameObject();
        n.offImg = off->gameObject();
        n.btnId = mode;
    });
    ae::Ref<BtnModeNavCtrl> ref = nav;
    btn->onClick.Subscribe([ref] {
        if (ref) ref->OnSelected();
    });
    // Added last, when the marker already exists: its Init gives up if the tab has fewer than two
    // children.
    if (mode == static_cast<int>(GameMode::Tournament)) tab->AddComponent<BtnTournamentsCtrl>();
    return nav;
}

// The difficulty row and the reward preview of a content.
template <class Content>
Content* Difficulty(GameObject* content, bool gems) {
    ui::Label(content, "DifficultyCaption", ui::Center(-200, 40, 300, 36), "Difficulty", 26, kit::kMuted,
              ae::TextAlign::Left);
    // The button gets an empty handler because the controller it has to call does not exist yet;
    // the click is subscribed at the end, once it does.
    ae::UIButton* btn = kit::Btn(content, "BtnAILvl", ui::Center(-150, -20, 300, 64), "", kit::kSlate, {}, 30);
    ae::UILabel* lvl = kit::ShadowedLabel(btn->gameObject(), "AILvlTxt", ui::Fill(), "normal", 30, kit::kInk);
    ui::Label(btn->gameObject(), "Cycle", ui::Anchor({1, 0.5f}, {-14, 0}, {30, 40}), ">", 30, kit::kMuted,
              ae::TextAlign::Center, true);
    ui::Label(content, "RewardCaption", ui::Center(200, 40, 300, 36), gems ? "Tournament prize" : "Prize for a win", 26,
              kit::kMuted, ae::TextAlign::Left);
    // The plate is 130 high to hold a coin row and a gem row, or 64 for coins alone.
    ae::UIImage* plate =
        ui::Panel(content, "Reward", ui::Center(210, gems ? -44 : -20, 300, gems ? 130 : 64), kit::kPlate,
                  ae::UIShape::RoundedRect, 16);
    GameObject* p = plate->gameObject();
    kit::CoinIcon(p, "Coin", ui::Anchor({0, 1}, {14, -10}, {44, 44}));
    ae::UILabel* coin = kit::ShadowedLabel(p, "CoinTxt", ui::Anchor({1, 1}, {-20, -6}, {240, 52}), "", 34, kit::kGold,
                                           ae::TextAlign::Right);
    // Stays null for a content without gems. The gems argument has to agree with the content's
    // ShowsGems(): true for the tournament, false for versus.
    ae::UILabel* gem = nullptr;
    if (gems) {
        kit::GemIcon(p, "Gem", ui::Anchor({0, 0}, {14, 10}, {44, 44}));
        gem = kit::ShadowedLabel(p, "GemTxt", ui::Anchor({1, 0}, {-20, 6}, {240, 52}), "", 34, kit::kGem,
                                 ae::TextAlign::Right);
    }
    // The labels are handed over in the setup callback because OnEnable fills them, and
    // SetAILvlInfo silently skips a null label; one assigned too late would stay blank until the
    // next change.
    auto* ctrl = content->AddComponentInit<Content>([&](Content& c) {
        c.aiLvlTxt = lvl;
        c.coinTxt = coin;
        c.gemTxt = gem;
    });
    ae::Ref<Content> ref = ctrl;
    btn->onClick.Subscribe([ref] {
        if (ref) ref->ChangeAILvl();
    });
    return ctrl;
}

// Creates an empty content with its heading, stretched over the card. Each call adds one child to
// the panel, and ModeContentCtrl finds a content by that child's position, so the calls must run
// in mode order and nothing else may be added to the panel between them.
GameObject* Content(GameObject* panel, int mode) {
    const ModeLook& look = kModes[mode];
    GameObject* c = ui::Node(panel, std::string("Content") + look.name, ui::Fill());
    kit::ShadowedLabel(c, "Title", ui::Anchor({0.5f, 1}, {0, -30}, {760, 80}), look.title, 60, look.color);
    ui::Label(c, "Line", ui::Anchor({0.5f, 1}, {0, -112}, {760, 40}), look.line, 26, kit::kInk);
    return c;
}

// Takes the GM method to run as a member pointer, so one helper serves all the go buttons. GM is
// looked up at the click, and without it the click does nothing.
ae::UIButton* Go(GameObject* content, const std::string& name, float x, const std::string& text, void (GM::*op)()) {
    return kit::Btn(content, name, ui::Anchor({0.5f, 0}, {x, 40}, {420, 84}), text, kit::kOrange, [op] {
        if (GM* gm = GM::Instance.get()) (gm->*op)();
    }, 34);
}

GameObject* BuildSelectModes(MenuBuild& b) {
    GameObject* view = ui::Node(b.views, "SelectModes", ui::Fill());
    GameObject* column = ui::Node(view, "Tabs", ui::Anchor({0, 1}, {40, -110}, {310, 480}));
    auto* ctrl = view->AddComponent<SelectModesCtrl>();
    // Pushing the tabs in order 0 to 3 makes each one's place in btnNavs equal to its btnId, which
    // ShowSelectedMode relies on.
    for (int mode = 0; mode < 4; ++mode) ctrl->btnNavs.push_back(Tab(column, mode));

    ae::UIImage* card = ui::Panel(view, "Content", ui::Anchor({1, 1}, {-40, -100}, {850, 580}), kit::kCard,
                                  ae::UIShape::RoundedRect, 24);
    card->outlineColor = kit::kCardEdge;
    card->outlineThickness = 3;
    GameObject* panel = card->gameObject();

    GameObject* versus = Content(panel, 0);
    Difficulty<ContentVersusCtrl>(versus, false);
    Go(versus, "BtnGo", 0, "CHOOSE HEROES", &GM::GoToVersusMode);

    GameObject* story = Content(panel, 1);
    ui::Label(story, "Hint", ui::Center(0, 0, 700, 40), "Four chapters of nine levels, up to three stars each.", 24,
              kit::kMuted);
    Go(story, "BtnGo", 0, "OPEN THE MAP", &GM::ShowStoryModeView);

    GameObject* tournament = Content(panel, 2);
    Difficulty<ContentTournamentCtrl>(tournament, true);
    auto* enter = tournament->AddComponent<SelectModesTournametCtrl>();
    // Both buttons occupy the same spot and call the same GM method; only the caption differs.
    // SelectModesTournametCtrl shows one and hides the other according to the player's tournament.
    enter->btnEnterTournament = Go(tournament, "BtnContinue", 0, "CONTINUE", &GM::GoToTournamentMode)->gameObject();
    enter->btnEnterNewTournament =
        Go(tournament, "BtnNewTournament", 0, "NEW TOURNAMENT", &GM::GoToTournamentMode)->gameObject();

    GameObject* training = Content(panel, 3);
    ui::Label(training, "Hint", ui::Center(0, 0, 700, 40), "Any of your heroes, no reward, no pressure.", 24,
              kit::kMuted);
    Go(training, "BtnGo", 0, "CHOOSE A HERO", &GM::GoToTrainingMode);

    // Only the first mode's content shows when built.
    story->SetActive(false);
    tournament->SetActive(false);
    training->SetActive(false);
    // ModeContentCtrl starts with viewId 0, which matches the versus content left active above.
    // Were another one active instead, selecting mode 0 would return early and leave the wrong
    // content on screen.
    ctrl->modeContends.push_back(panel->AddComponent<ModeContentCtrl>());

    // Enter goes on into the selected mode: the shown content's go button.
    ae::Ref<GameObject> contents = panel;
    // This button has no size and no color, so it is not meant for the pointer; its name is passed
    // to the registration below, and a click on it is forwarded to a visible button.
    ui::Button(view, "BtnEnter", ui::Center(0, 0, 0, 0), "", Color::Clear(), [contents] {
        if (!contents) return;
        for (ae::Transform* c : contents->transform()->children()) {
            // Skipping inactive contents leaves the selected mode's one.
            if (!c->gameObject()->activeSelf()) continue;
            for (const char* name : {"BtnGo", "BtnContinue", "BtnNewTournament"})
                if (auto* b = ui::Find<ae::UIButton>(c->gameObject(), name); b && b->gameObject()->activeSelf()) {
                    // The first active button found is clicked and the search ends, so one press
                    // starts one action. For a player with no tournament, "BtnGo" is not found,
                    // "BtnContinue" is inactive, and "BtnNewTournament" is clicked.
                    b->Click();
                    return;
                }
        }
    });
    return view;
}

// Registers the screen at program start under GM's main view and names "BtnEnter", so the string
// must match the button created above.
const bool registered = MenuParts::Register(MenuPart::View("SelectModes", GM::kMainViewName, 10, BuildSelectModes, "BtnEnter"));

}  // namespace
