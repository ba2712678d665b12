/*
 * Swaps the visible button on enable when the game mode differs from the one shown last.
 */
#include "menu/hero_screens/chooser/select_single_hero_ctrl.h"

#include "menu/shell/gm.h"

ae::GameObject* SelectSingleHeroCtrl::ButtonOf(int mode) const {
    // Versus takes index 0 and other modes their number less one, so mode 3 gives index 2.
    int i = mode == static_cast<int>(GameMode::Versus) ? 0 : mode - 1;
    if (mode < 0 || i < 0 || i >= static_cast<int>(btns.size())) return nullptr;
    return btns[static_cast<std::size_t>(i)].get();
}

void SelectSingleHeroCtrl::OnEnable() {
    int mode = static_cast<int>(GM::Instance ? GM::Instance->gameModeSelected : GameMode::None);
    if (mode == _btnSelectedId) return;
    if (auto* b = ButtonOf(_btnSelectedId)) b->SetActive(false);
    _btnSelectedId = mode;
    if (auto* b = ButtonOf(mode)) b->SetActive(true);
}
