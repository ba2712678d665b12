#include "menu/btn_unlock.h"

#include "menu/btn_unlock_states_ctrl.h"

void BtnUnlock::RefreshAfterUnlock() {
    int id = heroId;  // the holder may hand this button another hero
    ae::Ref<SelectHeroCellView> cell = linkedCell;
    if (auto* holder = gameObject()->GetComponentInParent<BtnUnlockStatesCtrl>()) holder->ShowUnlockState(id);
    if (cell) cell->UnlockData(id);
}
