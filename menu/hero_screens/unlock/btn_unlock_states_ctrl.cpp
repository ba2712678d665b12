/*
 * Maps a hero's unlock record to one button and makes that the active one. currentActive is the
 * state the methods share: ShowUnlockState moves it, while SetSelectedCell and shownHeroId act on
 * the button it names. SetSelectedCell therefore belongs after ShowUnlockState, or the cell may be
 * linked to the previous hero's button.
 */
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"

#include "data/db.h"
#include "menu/hero_screens/unlock/btn_unlock_hero_ctrl.h"

int BtnUnlockStatesCtrl::ButtonFor(const EntityUnlock& u) {
    if (u.status) return 0;
    switch (u.type) {
        case UnlockType::Coin: return 1;
        case UnlockType::Gem: return 2;
        case UnlockType::Video: return 3;
        case UnlockType::Spin: return ae::Approximately(u.price, 0) ? 5 : 4;
        default: return 6;
    }
}

void BtnUnlockStatesCtrl::ShowUnlockState(int heroId) {
    std::shared_ptr<EntityUnlock> u = Db::Instance()->GetUnlockHeroStatus(heroId);
    if (!u) return;  // logged by Db
    if (btnFight) btnFight->interactable = u->status;
    int k = ButtonFor(*u);
    // Only the button at currentActive is switched off, so the others have to be inactive from the
    // start. Two heroes of the same kind share a button: no switch is needed, but the button is
    // still filled again below.
    if (k != currentActive) {
        if (BtnUnlock* shown = btns[static_cast<std::size_t>(currentActive)].get()) shown->gameObject()->SetActive(false);
        if (BtnUnlock* next = btns[static_cast<std::size_t>(k)].get()) next->gameObject()->SetActive(true);
        currentActive = k;
    }
    if (BtnUnlock* b = btns[static_cast<std::size_t>(k)].get()) {
        b->heroId = heroId;
        b->SetUnlockStatus(*u);
        // A pay button's caption: "Buy" or "Watch", pressable while the hero is locked.
        if (auto* caption = b->GetComponent<BtnUnlockHeroCtrl>()) caption->SetBtnUnlock(*u);
    }
}

void BtnUnlockStatesCtrl::SetSelectedCell(SelectHeroCellView* cell) {
    if (currentActive < 0 || currentActive >= kButtons) return;
    if (BtnUnlock* b = btns[static_cast<std::size_t>(currentActive)].get()) b->linkedCell = cell;
}

// Gives -1 when the current slot holds no button.
int BtnUnlockStatesCtrl::shownHeroId() const {
    const BtnUnlock* b = btns[static_cast<std::size_t>(currentActive)].get();
    return b ? b->heroId : -1;
}

void BtnUnlockStatesCtrl::Changed(int heroId) {
    if (onUnlockChanged) onUnlockChanged(heroId);
}
