/*
 * Turns a mode number, taken from GM on enable or from a pressed tab, into one lit tab and the
 * matching content. The number is checked before _mode changes, so a refused mode keeps the old
 * selection.
 */
#include "menu/modes/selection/select_modes_ctrl.h"

#include "engine/core/log.h"
#include "menu/modes/selection/btn_mode_nav_ctrl.h"
#include "menu/modes/selection/mode_content_ctrl.h"
#include "menu/shell/gm.h"

void SelectModesCtrl::Init() {
    if (GM* gm = GM::Instance.get()) ShowSelectedMode(static_cast<int>(gm->gameModeSelected));
}

BtnModeNavCtrl* SelectModesCtrl::Nav(int mode) const {
    if (mode < 0 || mode >= static_cast<int>(btnNavs.size())) return nullptr;
    return btnNavs[static_cast<std::size_t>(mode)].get();
}

void SelectModesCtrl::ShowSelectedMode(int mode) {
    // GameMode None (-1) has no tab: indexing the tabs with it would read outside them.
    if (mode < 0 || mode >= static_cast<int>(btnNavs.size())) {
        ae::Log::Warn(ae::Str("SelectModesCtrl: no tab for mode ", mode));
        return;
    }
    // Unlighting comes first: when the same mode is selected again, its tab must end up lit.
    if (BtnModeNavCtrl* old = Nav(_mode)) old->HideSelected();
    _mode = mode;
    if (BtnModeNavCtrl* now = Nav(mode)) now->ShowSelected();
    for (auto& content : modeContends)
        if (content) content->SelectedIdChange(_mode);
}
