// Menu parts: a view registered from its own file is built into the scene at its node; a second
// registration of one node replaces the first.
#include "menu/menu_fixture.h"
#include "menu/shell/menu_parts.h"
#include "engine/core/app_options.h"
#include "engine/device/dialog.h"

namespace menu_test {
namespace {

ae::GameObject* Titled(MenuBuild& b, const std::string& node, const std::string& text) {
    ae::GameObject* view = ae::ui::Node(b.views, node);
    ae::ui::Label(view, "Title", ae::ui::Fill(), text);
    return view;
}

using Parts = MenuTest;

TEST_F(Parts, ARegisteredViewIsBuiltAtItsNodeAndALaterOneOfTheNodeReplacesIt) {
    MenuParts::Register(MenuPart::View("PartsTestView", "", 98, [](MenuBuild& b) {
        return Titled(b, "PartsTestView", "first");
    }));
    MenuParts::Register(MenuPart::View("PartsTestView", GM::kMainViewName, 99, [](MenuBuild& b) {
        return Titled(b, "PartsTestView", "real");
    }));
    const MenuPart* part = MenuParts::Find("PartsTestView");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->back, GM::kMainViewName);
    int parts = 0;
    for (const MenuPart* p : MenuParts::Effective()) parts += p->node == "PartsTestView";
    EXPECT_EQ(parts, 1);

    // Views come before panels, each in order.
    bool panels = false;
    for (const MenuPart* p : MenuParts::Effective()) {
        if (p->kind == MenuPartKind::Panel) panels = true;
        EXPECT_FALSE(panels && p->kind == MenuPartKind::View) << p->node;
    }

    Start();
    EXPECT_EQ(ae::ui::Find<ae::UILabel>(canvas, "Views/PartsTestView/Title")->text, "real");
    EXPECT_TRUE(gm->ShowView("PartsTestView"));
    Frames(1);
    EXPECT_TRUE(Shown("TopBar/BtnBack"));
    ASSERT_TRUE(Click("TopBar/BtnBack"));
    EXPECT_EQ(gm->currentView(), GM::kMainViewName);
    Frames(1);
    EXPECT_FALSE(Shown("TopBar/BtnBack"));  // the main view has no way back

    // Escape quits the program from the main view at rest only: not over a panel or a dialog.
    EXPECT_TRUE(ae::AppOptions::Get().escapeQuits);
    gm->ShowPanelSetting();
    Frames(1);
    EXPECT_FALSE(ae::AppOptions::Get().escapeQuits);
    gm->HidePanelSetting();
    ae::TwoButtonDialog::Show("Rate", "Rate us?", {"RATE", [] {}}, {"LATER", [] {}});
    Frames(1);
    EXPECT_FALSE(ae::AppOptions::Get().escapeQuits);
}

}  // namespace
}  // namespace menu_test
