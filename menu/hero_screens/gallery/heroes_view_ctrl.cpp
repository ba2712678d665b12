#include "menu/hero_screens/gallery/heroes_view_ctrl.h"

#include "data/db.h"
#include "engine/core/log.h"
#include "menu/hero_screens/gallery/hero_element_ctrl.h"
#include "menu/hero_screens/gallery/heroes_scroller.h"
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
    if (firstLoadHeroes_) {
        firstLoadHeroes_ = false;
        heroesScroller->LoadData();
    } else {
        heroesScroller->ReloadData();
    }
    UpdateDetailView();
}

void HeroesViewCtrl::OnDestroy() {
    CancelUnlock();
    if (Instance.get() == this) Instance = nullptr;
}

void HeroesViewCtrl::UpdateDetailView() {
    if (detailCtrl) detailCtrl->SetHeroData(selectedHeroId);
}

void HeroesViewCtrl::ChangeSelectHero(HeroElementCtrl* element) {
    if (!element || !element->unlockData) return;
    selectedElement = element;
    selectedHeroId = element->heroId();
    UpdateDetailView();
    if (previewCtrl) previewCtrl->SetHeroPreview(selectedHeroId, element->unlockData->status);
    if (unlockStatusCtrl) unlockStatusCtrl->SetUnlockStatus(*element->unlockData);
}

EntityUnlock* HeroesViewCtrl::ShownUnlock() const {
    return selectedElement ? selectedElement->unlockData.get() : nullptr;
}

void HeroesViewCtrl::ShowOtherUnlocked() {
    if (UnlockedHeaderCtrl) UnlockedHeaderCtrl->UpdateStatus();
    if (heroesScroller) heroesScroller->ReloadData();
}

void HeroesViewCtrl::UnlockWatchVideo(bool status) {
    if (!status) return;
    if (!selectedElement || !selectedElement->unlockData) return;
    const EntityUnlock& r = *selectedElement->unlockData;
    if (r.price != static_cast<float>(r.progress)) {
        if (unlockStatusCtrl) unlockStatusCtrl->SetUnlockStatus(r);
        selectedElement->LoadData(selectedElement->unlockData);
        selectedElement->ShowFrame();
    } else {
        BuyHeroSuccess(selectedHeroId);
    }
}

void HeroesViewCtrl::BuyHeroSuccess(int heroId) {
    if (UnlockedHeaderCtrl) UnlockedHeaderCtrl->UpdateStatus();
    if (selectedElement && selectedElement->unlockData) {
        selectedElement->unlockData->status = true;
        if (unlockStatusCtrl) unlockStatusCtrl->SetUnlockStatus(*selectedElement->unlockData);
    }
    if (previewCtrl && previewCtrl->iconLockObj) previewCtrl->iconLockObj->SetActive(false);
    if (GM* gm = GM::Instance.get()) gm->ShowReceiveRewardHero(heroId);
    if (heroesScroller) heroesScroller->ReloadData();
}
