// Stand-ins for the views and panels whose own builders are not written yet: each is a titled
// screen at its node, with what the menu's flows need from it (a way to fight from the mode
// views, the controllers the menu manager reads). A real part of the same node replaces it.
#include "engine/ui/ui.h"
#include "menu/gm.h"
#include "menu/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

GameObject* Screen(MenuBuild& b, const std::string& node, const std::string& title, const std::string& line) {
    GameObject* view = ui::Node(b.views, node, ui::Fill());
    GameObject* card = kit::Card(view, "Card", ui::Center(0, -30, 760, 480), title);
    ae::UILabel* l = ui::Label(card, "Line", ui::Center(0, 40, 660, 120), line, 26, kit::kMuted);
    l->wrap = true;
    return card;
}

GameObject* SelectModes(MenuBuild& b) {
    GameObject* card = Screen(b, "SelectModes", "MODES", "");
    const std::pair<const char*, void (GM::*)()> modes[] = {{"Versus", &GM::GoToVersusMode},
                                                            {"Story", &GM::ShowStoryModeView},
                                                            {"Tournament", &GM::GoToTournamentMode},
                                                            {"Training", &GM::GoToTrainingMode}};
    float y = 90;
    for (auto [name, op] : modes) {
        kit::Btn(card, std::string("Btn") + name, ui::Center(0, y, 320, 66), name, kit::kBlue, [op] {
            if (GM* gm = GM::Instance.get()) (gm->*op)();
        });
        y -= 86;
    }
    return card->transform()->parent()->gameObject();
}

GameObject* Panel(MenuBuild& b, const std::string& node, const std::string& title, void (GM::*hide)()) {
    GameObject* panel = kit::DimPanel(b.panels, node);
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, 0, 640, 420), title);
    kit::Btn(card, "BtnClose", ui::Center(0, -140, 240, 60), "Close", kit::kSlate, [hide] {
        if (GM* gm = GM::Instance.get()) (gm->*hide)();
    }, 24);
    return panel;
}

const bool registered = [] {
    auto view = [](const char* node, const char* back, int order, const char* primary,
                   std::function<GameObject*(MenuBuild&)> build) {
        MenuParts::Register(MenuPart::View(node, back, order, std::move(build), primary).AsPlaceholder());
    };
    view("SelectModes", GM::kMainViewName, 10, "Card/BtnVersus", SelectModes);

    auto panel = [](const char* node, int order, std::function<GameObject*(MenuBuild&)> build) {
        MenuParts::Register(MenuPart::Panel(node, order, std::move(build)).AsPlaceholder());
    };
    panel("PanelMode", 10, [](MenuBuild& b) {
        GameObject* p = Panel(b, "PanelMode", "MODES", &GM::HidePanelMode);
        b.gm->panelMode = p;
        return p;
    });
    return true;
}();

}  // namespace
