/*
 * Turns the result of a hero payment into what the player sees, on the panels, the button and the
 * linked cell.
 */
#include "menu/hero_screens/unlock/btn_unlock.h"

#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/shell/gm.h"

BtnUnlockStatesCtrl* BtnUnlock::Holder() const { return gameObject()->GetComponentInParent<BtnUnlockStatesCtrl>(); }

void BtnUnlock::RefreshAfterUnlock() {
    int id = heroId;  // the holder may hand this button another hero
    ae::Ref<SelectHeroCellView> cell = linkedCell;
    if (auto* holder = Holder()) holder->ShowUnlockState(id);
    if (cell) cell->UnlockData(id);
}

void BtnUnlock::AfterPayment(bool ok) {
    if (!ok) {
        if (GM::Instance) GM::Instance->ShowPanelUnlockHeroFailed();
        return;
    }
    const int id = heroId;
    if (GM::Instance) GM::Instance->ShowReceiveRewardHero(id);
    // Looked up before the refresh, which can switch this button off. Changed comes last, so its
    // listener finds the button and cell already updated.
    ae::Ref<BtnUnlockStatesCtrl> holder = Holder();
    RefreshAfterUnlock();
    if (holder) holder->Changed(id);
}
