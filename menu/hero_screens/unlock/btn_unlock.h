#pragma once
// Base of the unlock buttons: each way of unlocking a hero shows the hero's record its own way.
// Their holder, BtnUnlockStatesCtrl, shows the one that matches a hero's record.
#include "data/entity_unlock.h"
#include "engine/core/world.h"
#include "menu/hero_screens/grids/select_hero_cell_view.h"

class BtnUnlockStatesCtrl;

class BtnUnlock : public ae::Behaviour {
public:
    int heroId = 0;                           // set by the holder
    ae::Ref<SelectHeroCellView> linkedCell;   // refreshed after an unlock; set through the holder

    virtual void SetUnlockStatus(const EntityUnlock& unlock) = 0;
    virtual void UnlockSuccess() {}
    virtual void UpdateStatus(const EntityUnlock&) {}

protected:
    // After a payment Db took (ok) or refused: the hero on the received-items panel, the
    // refresh below and the holder's screen told, or the unlock-failed notice and nothing else.
    void AfterPayment(bool ok);
    // After an unlock: the holder above chooses its button again, then the linked cell shows
    // the hero unlocked.
    void RefreshAfterUnlock();
    // The nearest holder among the ancestors, or nullptr.
    BtnUnlockStatesCtrl* Holder() const;
};
