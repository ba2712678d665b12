/*
 * Asks for a rewarded video per boost and stores the answer in the battle boosts of the database.
 * A press goes through Request, which listens for a single answer and then starts the video;
 * OnResult writes the flag and redraws the button. Enabling the panel redraws the buttons from the
 * stored flags, so they also show answers that came while it was closed.
 */
#include "menu/meta/boosts/panel_fight_booster_versus_ctrl.h"

#include "data/db.h"
#include "services/store_ctrl.h"

namespace {
Db* LoadedDb() {
    Db* db = ae::FindObjectOfType<Db>(true);
    return db && db->loadDbSuccess() ? db : nullptr;
}
}  // namespace

void PanelFightBoosterVersusCtrl::OnEnable() {
    Db* db = LoadedDb();
    if (!db) return;
    for (Boost b : {Boost::Power, Boost::Hp, Boost::Ki})
        if (BtnBoostCtrl* btn = Button(b)) btn->Show(Flag(db->battleBoosts, b));
}

void PanelFightBoosterVersusCtrl::Show() { gameObject()->SetActive(true); }
void PanelFightBoosterVersusCtrl::Hide() { gameObject()->SetActive(false); }

void PanelFightBoosterVersusCtrl::GetPowerBoost() { Request(Boost::Power); }
void PanelFightBoosterVersusCtrl::GetHPBoost() { Request(Boost::Hp); }
void PanelFightBoosterVersusCtrl::GetKiBoost() { Request(Boost::Ki); }
void PanelFightBoosterVersusCtrl::OnGetPowerBoost(bool status) { OnResult(Boost::Power, status); }
void PanelFightBoosterVersusCtrl::OnGetHPBoost(bool status) { OnResult(Boost::Hp, status); }
void PanelFightBoosterVersusCtrl::OnGetKiBoost(bool status) { OnResult(Boost::Ki, status); }

BtnBoostCtrl* PanelFightBoosterVersusCtrl::Button(Boost which) const {
    switch (which) {
        case Boost::Power: return btnPower.get();
        case Boost::Hp: return btnHp.get();
        case Boost::Ki: return btnKi.get();
    }
    return nullptr;
}

// Returns a reference into the given boosts, so the same lookup serves reading and writing.
bool& PanelFightBoosterVersusCtrl::Flag(EntityBattleBoosts& b, Boost which) {
    switch (which) {
        case Boost::Power: return b.boostPower;
        case Boost::Hp: return b.boostHp;
        case Boost::Ki: return b.boostKi;
    }
    return b.boostPower;
}

void PanelFightBoosterVersusCtrl::Request(Boost which) {
    // One video at a time: a second tap while one is out would be answered twice.
    if (pending()) return;
    StoreCtrl* store = StoreCtrl::Instance();
    // The flag is shared with the callback, which can still clear it after the panel has been
    // destroyed.
    auto pending = std::make_shared<bool>(true);
    pending_ = pending;
    // The callback needs its own token, which exists only once Subscribe has returned, so both
    // share a holder that is filled afterwards.
    auto token = std::make_shared<ae::EventToken>(0);
    ae::Ref<PanelFightBoosterVersusCtrl> self(this);
    ae::Ref<StoreCtrl> storeRef(store);
    *token = store->claimBoost.Subscribe([self, storeRef, token, pending, which](bool status) {
        if (storeRef) storeRef->claimBoost.Unsubscribe(*token);
        *pending = false;
        if (self) {
            self->OnResult(which, status);
        } else if (Db* db = LoadedDb()) {
            Flag(db->battleBoosts, which) = status;  // the panel went with its scene
        }
    });
    // Started after subscribing, so an answer given during this call is heard as well.
    store->ClaimBattleBoost();
}

void PanelFightBoosterVersusCtrl::OnResult(Boost which, bool status) {
    // A false answer is written too, and the button then returns to its available look.
    if (Db* db = LoadedDb()) Flag(db->battleBoosts, which) = status;
    if (BtnBoostCtrl* btn = Button(which)) btn->Show(status);
}
