/*
 * Decides what Back, Escape and Enter do from the current view's registered MenuPart and from what
 * lies on top of it. Update runs each frame: it matches the corner buttons to the view, handles
 * the keys, then works out whether the next Escape may quit. Modal comes before everything else,
 * then open panels, then the view.
 */
#include "menu/shell/menu_top_bar.h"

#include "engine/core/app_options.h"
#include "engine/device/dialog.h"
#include "engine/device/video_panel.h"
#include "engine/input/raw_input.h"
#include "engine/ui/ui.h"
#include "menu/rewards/panel_effect_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "services/qb_interface.h"

bool MenuTopBar::VideoUnderWay() {
    if (ae::VideoPanel::Current()) return true;
    QB_Interface* hub = QB_Interface::Current();
    // Covers the time when a reward is still pending but no video panel is up.
    return hub && hub->rewardPlaying();
}

bool MenuTopBar::Modal() { return VideoUnderWay() || ae::TwoButtonDialog::Current(); }

bool MenuTopBar::AnyPanelOpen() const {
    if (Modal()) return true;
    GM* gm = GM::Instance.get();
    if (!gm || !gm->panelsRoot) return false;
    for (ae::Transform* t : gm->panelsRoot->transform()->children()) {
        // The effect panel sits under the same root but does not count as open, so a running
        // effect blocks neither Enter nor quitting.
        if (gm->panelEffect && t->gameObject() == gm->panelEffect->gameObject()) continue;
        if (t->gameObject()->activeSelf()) return true;
    }
    return false;
}

void MenuTopBar::GoBack() {
    GM* gm = GM::Instance.get();
    if (!gm || Modal()) return;
    const MenuPart* part = MenuParts::Find(gm->currentView());
    const std::string back = part ? part->Back() : "";
    if (!back.empty()) gm->ShowView(back);
}

bool MenuTopBar::Escape() {
    GM* gm = GM::Instance.get();
    if (!gm) return false;
    if (Modal()) return true;  // the video or the dialog on top has it; nothing under it changes
    // One press does one thing: with a panel open over a view that has a way back, the first
    // Escape closes the panel and the second leaves the view.
    if (gm->CloseTopPanel()) return true;
    const MenuPart* part = MenuParts::Find(gm->currentView());
    const std::string back = part ? part->Back() : "";
    if (back.empty()) return false;
    gm->ShowView(back);
    return true;
}

bool MenuTopBar::PressPrimary() {
    GM* gm = GM::Instance.get();
    if (!gm || AnyPanelOpen() || !gm->myGraph) return false;
    const MenuPart* part = MenuParts::Find(gm->currentView());
    if (!part || part->primary.empty()) return false;
    // The button is searched for under this view, since other views may use the same button name.
    ae::GameObject* view = ae::ui::Find(gm->myGraph->gameObject(), part->node);
    auto* b = view ? ae::ui::Find<ae::UIButton>(view, part->primary) : nullptr;
    return b && b->Click();
}

void MenuTopBar::Update() {
    GM* gm = GM::Instance.get();
    const MenuPart* part = gm ? MenuParts::Find(gm->currentView()) : nullptr;
    const bool hasBack = part && !part->Back().empty();
    // SetActive is called only on a change, not every frame.
    if (btnBack && btnBack->gameObject()->activeSelf() != hasBack) btnBack->gameObject()->SetActive(hasBack);
    const bool onMain = gm && gm->currentView() == GM::kMainViewName;
    // Both buttons share the bar's left corner, so they must not show together.
    if (btnMoreGame && btnMoreGame->gameObject()->activeSelf() != (onMain && !hasBack))
        btnMoreGame->gameObject()->SetActive(onMain && !hasBack);

    // Keys pressed this frame; a video on screen takes Escape itself. The program quits on
    // Escape only from the main view at rest, which this frame decides for the next.
    if (!Modal()) {
        if (ae::RawInput::TakeKeyDown(ae::Key::Escape)) Escape();
        if (ae::RawInput::GetKeyDown(ae::Key::Enter)) PressPrimary();
    }
    // Worked out after the keys: an Escape that closes the last panel on the main view finds the
    // flag still false, so it does not quit as well. The flag turns true here, and the next Escape
    // quits.
    ae::AppOptions::Get().escapeQuits = gm && !hasBack && !AnyPanelOpen() && gm->currentView() == GM::kMainViewName;
}

// The flag is global to the program, so it must not stay true once the bar no longer updates it.
void MenuTopBar::OnDisable() { ae::AppOptions::Get().escapeQuits = false; }
