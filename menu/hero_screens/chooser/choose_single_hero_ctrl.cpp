/*
 * Runs the choice of one hero for a fight. OnEnable preselects the mode's hero and hands its id to
 * the scroller; ChangeSelectHero takes a card as the choice and updates stats, preview, unlock
 * line and fight buttons from its record. Changes to a record come in through OnUnlockChanged, and
 * Fight passes the choice on to GM and Db. These steps share selectedHeroId and selectedElement,
 * which ChangeSelectHero sets together.
 */
#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"

#include "data/db.h"
#include "data/heroes_data.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "menu/shell/gm.h"
#include "menu/shell/loaded_db.h"
#include "menu/hero_screens/widgets/heroes_header_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "menu/hero_screens/chooser/select_hero_element_ctrl.h"
#include "menu/hero_screens/chooser/select_heroes_scroller.h"
#include "menu/hero_screens/chooser/unlock_status_btn_ctrl.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"

namespace {
GameMode Mode() { return GM::Instance ? GM::Instance->gameModeSelected : GameMode::None; }
// A button with its lip (the shadow drawn below it, a sibling).
void SetShown(ae::GameObject* b, bool on) {
    if (!b) return;
    b->SetActive(on);
    // The lip is found by name under the same parent: "BtnFight" goes with "BtnFightLip".
    // Switching the button alone would leave its shadow on screen.
    if (ae::Transform* parent = b->transform()->parent())
        if (ae::GameObject* lip = ae::ui::Find(parent->gameObject(), b->name + "Lip")) lip->SetActive(on);
}
void SetShown(ae::UIButton* b, bool on) {
    if (b) SetShown(b->gameObject(), on);
}
}  // namespace

void ChooseSingleHeroCtrl::OnEnable() {
    Db* db = LoadedDb();
    if (!db || !heroScroller) return;
    switch (Mode()) {
        case GameMode::Story: selectedHeroId = db->GetStoryHero(); break;
        case GameMode::Tournament: selectedHeroId = db->GetTournamentHero(); break;
        default: selectedHeroId = 0; break;
    }
    // Set before either load call, so the scroller has the new id while it fills the grid.
    heroScroller->selectedId = selectedHeroId;
    if (heroScroller->loadDataSuccess)
        heroScroller->ReloadData();
    else
        heroScroller->LoadData();
}

void ChooseSingleHeroCtrl::OnDestroy() {
    // Another chooser's Awake may have replaced Instance by now; that one must stay reachable.
    if (Instance.get() == this) Instance = nullptr;
}

void ChooseSingleHeroCtrl::ChangeSelectHero(SelectHeroElementCtrl* element) {
    if (!element || !element->unlockData) return;
    selectedElement = element;
    selectedHeroId = element->heroId();
    const EntityUnlock& record = *element->unlockData;
    if (detailCtrl) detailCtrl->SetHeroData(selectedHeroId);
    if (previewCtrl) previewCtrl->SetHeroPreview(selectedHeroId, record.status);
    ShowUnlockStatus(record);
    // A locked hero returns before ShowModeButton, which would store it as the tournament or
    // training hero.
    if (!record.status) {
        SetShown(btnFight.get(), false);
        SetShown(btnFightTraining.get(), false);
        SetShown(btnFightStory.get(), false);
        SetShown(btnInactive.get(), true);
        return;
    }
    ShowModeButton(selectedHeroId);
}

void ChooseSingleHeroCtrl::ShowUnlockStatus(const EntityUnlock& record) {
    if (unlockStatusCtrl) unlockStatusCtrl->SetUnlockStatus(record);
    if (unlockButtons) unlockButtons->ShowUnlockState(record.id);
}

// Expects an unlocked hero, since Tournament and Training store it at once; Story stores it later,
// in PlayStoryMode or Fight. In any other mode only the inactive button is hidden.
void ChooseSingleHeroCtrl::ShowModeButton(int heroId) {
    SetShown(btnInactive.get(), false);
    Db* db = LoadedDb();
    switch (Mode()) {
        case GameMode::Story:
            SetShown(btnFightStory.get(), true);
            SetShown(btnFight.get(), false);
            SetShown(btnFightTraining.get(), false);
            break;
        case GameMode::Tournament:
            SetShown(btnFight.get(), true);
            SetShown(btnFightStory.get(), false);
            SetShown(btnFightTraining.get(), false);
            if (db) db->SetTournamentHero(heroId);
            break;
        case GameMode::Training:
            SetShown(btnFightTraining.get(), true);
            SetShown(btnFightStory.get(), false);
            SetShown(btnFight.get(), false);
            if (db) db->trainingHero = heroId;
            break;
        default: break;
    }
}

void ChooseSingleHeroCtrl::PlayStoryMode() {
    if (Db* db = LoadedDb()) db->SetStoryHero(selectedHeroId);
}

void ChooseSingleHeroCtrl::ActiveBtnFight() {
    if (btnFight) btnFight->interactable = true;
}

void ChooseSingleHeroCtrl::DeactiveBtnFight() {
    if (btnFight) btnFight->interactable = false;
}

void ChooseSingleHeroCtrl::OnUnlockChanged(int heroId) {
    Db* db = LoadedDb();
    auto record = db ? db->GetUnlockHeroStatus(heroId) : nullptr;
    if (!record) return;
    if (heroId != selectedHeroId) {
        // Chosen before (a video that ended after the choice moved on): it moves in the grid.
        if (updatedHeaderCtrl) updatedHeaderCtrl->UpdateStatus();
        if (heroScroller) heroScroller->ReloadData();
        return;
    }
    if (record->status) {
        BuyHeroSuccess(heroId);
        return;
    }
    ShowUnlockStatus(*record);  // the new count
    // For a video count going from 1 to 2 of 3, status is still false: the card is refilled, then
    // marked as selected again, and the fight buttons stay as they are.
    if (selectedElement) {
        selectedElement->LoadData(selectedElement->unlockData);
        selectedElement->ShowSelected();
    }
}

void ChooseSingleHeroCtrl::BuyHeroSuccess(int heroId) {
    if (selectedElement && selectedElement->unlockData) ShowUnlockStatus(*selectedElement->unlockData);
    if (updatedHeaderCtrl) updatedHeaderCtrl->UpdateStatus();
    // Of the three fight buttons, only the tournament one can be made unpressable by this class,
    // so only that one is re-enabled.
    ActiveBtnFight();
    if (heroScroller) heroScroller->ReloadData();
    // Repeated after ReloadData, reading selectedElement afresh in case the reload has changed it.
    if (selectedElement && selectedElement->unlockData) ShowUnlockStatus(*selectedElement->unlockData);
    if (previewCtrl && previewCtrl->iconLockObj) previewCtrl->iconLockObj->SetActive(false);
    ShowModeButton(heroId);
}

void ChooseSingleHeroCtrl::Fight() {
    GM* gm = GM::Instance.get();
    Db* db = LoadedDb();
    if (!gm || !db) return;
    // A locked hero is not taken into a fight (its fight buttons are hidden; Enter finds none).
    auto record = db->GetUnlockHeroStatus(selectedHeroId);
    if (!record || !record->status) return;
    // Set before the switch, because the Training case starts its fight from inside it. Story and
    // Tournament go on from their button's handler once Fight returns.
    gm->selectHeroId = selectedHeroId;
    switch (gm->gameModeSelected) {
        case GameMode::Story: db->SetStoryHero(selectedHeroId); break;
        case GameMode::Training:
            db->trainingHero = selectedHeroId;
            gm->LoadTrainingGamePlay();
            break;
        default: break;  // Tournament: GM.SelectTournamentHeroId stores it and opens the bracket
    }
}
