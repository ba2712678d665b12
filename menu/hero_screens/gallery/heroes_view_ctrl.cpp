/*
 * Keeps the gallery's grid, stats, preview and unlock line on the same hero. Enabling the screen
 * builds or refills the grid, and a picked element comes back through ChangeSelectHero, which
 * stores it and refreshes the panels. Changed records arrive through OnUnlockChanged, which
 * updates the shown hero in place or refills the grid when the order may have changed.
 */
#include "menu/hero_screens/gallery/heroes_view_ctrl.h"

#include "data/db.h"
#include "engine/core/log.h"
#include "menu/hero_screens/gallery/hero_element_ctrl.h"
#include "menu/hero_screens/gallery/heroes_scroller.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/hero_screens/unlock/unlock_status_ctrl.h"
#include "menu/hero_screens/widgets/heroes_header_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/loaded_db.h"

void HeroesViewCtrl::Init() {
    ae::Log::Info("init view");
    if (!LoadedDb() || !heroesScroller) return;
    ae::Log::Info("load data");
    // The flag is cleared only past the check above, so opening without a loaded database leaves
    // the first build for a later opening.
    if (firstLoadHeroes_) {
        firstLoadHeroes_ = false;
        heroesScroller->LoadData();
    } else {
        // Must run before ShowUnlockState: it points selectedElement at the element that now holds
        // the selected hero.
        heroesScroller->ReloadData();
        // A hero unlocked elsewhere meanwhile (the chooser, a reward) shows as it is now.
        ShowUnlockState();
    }
    UpdateDetailView();
}

void HeroesViewCtrl::OnDestroy() {
    // Another screen may have taken Instance since, and its reference must stay.
    if (Instance.get() == this) Instance = nullptr;
}

void HeroesViewCtrl::UpdateDetailView() {
    if (detailCtrl) detailCtrl->SetHeroData(selectedHeroId);
}

void HeroesViewCtrl::ChangeSelectHero(HeroElementCtrl* element) {
    // An element without a record has the id -1, which must not become the selected hero.
    if (!element || !element->unlockData) return;
    selectedElement = element;
    selectedHeroId = element->heroId();
    UpdateDetailView();
    ShowUnlockState();
}

void HeroesViewCtrl::ShowUnlockState() {
    if (!selectedElement || !selectedElement->unlockData) return;
    const EntityUnlock& record = *selectedElement->unlockData;
    if (previewCtrl) previewCtrl->SetHeroPreview(record.id, record.status);
    if (unlockStatusCtrl) unlockStatusCtrl->SetUnlockStatus(record);
    if (unlockButtons) unlockButtons->ShowUnlockState(record.id);
}

void HeroesViewCtrl::OnUnlockChanged(int heroId) {
    Db* db = LoadedDb();
    auto record = db ? db->GetUnlockHeroStatus(heroId) : nullptr;
    if (!record) return;
    if (heroId != selectedHeroId) {
        // Shown before (a video that ended after another hero was chosen): it moves in the grid.
        if (UnlockedHeaderCtrl) UnlockedHeaderCtrl->UpdateStatus();
        if (heroesScroller) heroesScroller->ReloadData();
        return;
    }
    if (record->status) {
        BuyHeroSuccess(heroId);
        return;
    }
    if (unlockStatusCtrl) unlockStatusCtrl->SetUnlockStatus(*record);  // the new count
    if (selectedElement) {
        // LoadData hides the frame as it refills the element, so the frame has to be shown again
        // afterwards.
        selectedElement->LoadData(selectedElement->unlockData);
        selectedElement->ShowFrame();
    }
}

void HeroesViewCtrl::BuyHeroSuccess(int) {
    if (UnlockedHeaderCtrl) UnlockedHeaderCtrl->UpdateStatus();
    // Reads the record before the grid is refilled below. The newly unlocked hero moves up among
    // the unlocked ones, so this element may then hold another hero until ReloadData points
    // selectedElement at the right one.
    if (selectedElement && selectedElement->unlockData && unlockStatusCtrl)
        unlockStatusCtrl->SetUnlockStatus(*selectedElement->unlockData);
    if (previewCtrl && previewCtrl->iconLockObj) previewCtrl->iconLockObj->SetActive(false);
    if (heroesScroller) heroesScroller->ReloadData();
}
