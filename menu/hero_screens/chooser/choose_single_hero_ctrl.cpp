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

namespace {
GameMode Mode() { return GM::Instance ? GM::Instance->gameModeSelected : GameMode::None; }
// A button with its lip (the shadow drawn below it, a sibling).
void SetShown(ae::GameObject* b, bool on) {
    if (!b) return;
    b->SetActive(on);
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
    heroScroller->selectedId = selectedHeroId;
    if (heroScroller->loadDataSuccess)
        heroScroller->ReloadData();
    else
        heroScroller->LoadData();
}

void ChooseSingleHeroCtrl::OnDestroy() {
    CancelUnlock();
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
    if (!unlockStatusCtrl) return;
    unlockStatusCtrl->SetUnlockStatus(record);
    // The unlock button only where this screen can unlock.
    bool payable = record.type == UnlockType::Coin || record.type == UnlockType::Gem || record.type == UnlockType::Video;
    SetShown(unlockStatusCtrl->btn.get(), !record.status && payable);
}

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

EntityUnlock* ChooseSingleHeroCtrl::ShownUnlock() const {
    return selectedElement ? selectedElement->unlockData.get() : nullptr;
}

void ChooseSingleHeroCtrl::ShowOtherUnlocked() {
    if (updatedHeaderCtrl) updatedHeaderCtrl->UpdateStatus();
    if (heroScroller) heroScroller->ReloadData();
}

void ChooseSingleHeroCtrl::UnlockWatchVideo(bool status) {
    if (!status) return;
    if (!selectedElement || !selectedElement->unlockData) return;
    const EntityUnlock& r = *selectedElement->unlockData;
    if (r.price != static_cast<float>(r.progress)) {
        ShowUnlockStatus(r);
        if (selectedElement) selectedElement->LoadData(selectedElement->unlockData);
        if (selectedElement) selectedElement->ShowSelected();
    } else {
        BuyHeroSuccess(selectedHeroId);
    }
}

void ChooseSingleHeroCtrl::BuyHeroSuccess(int heroId) {
    if (selectedElement && selectedElement->unlockData) {
        selectedElement->unlockData->status = true;
        ShowUnlockStatus(*selectedElement->unlockData);
    }
    if (updatedHeaderCtrl) updatedHeaderCtrl->UpdateStatus();
    ActiveBtnFight();
    if (heroScroller) heroScroller->ReloadData();
    if (GM* gm = GM::Instance.get()) gm->ShowReceiveRewardHero(heroId);
    if (selectedElement && selectedElement->unlockData) ShowUnlockStatus(*selectedElement->unlockData);
    if (previewCtrl && previewCtrl->iconLockObj) previewCtrl->iconLockObj->SetActive(false);
    ShowModeButton(selectedHeroId);
}

void ChooseSingleHeroCtrl::Fight() {
    GM* gm = GM::Instance.get();
    Db* db = LoadedDb();
    if (!gm || !db) return;
    // A locked hero is not taken into a fight (its fight buttons are hidden; Enter finds none).
    auto record = db->GetUnlockHeroStatus(selectedHeroId);
    if (!record || !record->status) return;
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
