/*
 * Keeps the parts of the hero gallery showing one hero. Enabling the view fills the grid, and a
 * tile passed to ChangeSelectHero becomes the selected element, whose id and unlock record feed
 * the stats, the preview and the unlock line. UnlockHero hands that record to the unlock request:
 * a paid outcome goes straight to BuyHeroSuccess, a refused one to BuyHeroFailed, and a video is
 * answered later through VideoAnswered. Filling the grid and unlocking both need a loaded
 * database.
 */
#include "menu/heroes_view_ctrl.h"

#include "data/db.h"
#include "engine/core/log.h"
#include "menu/gm.h"
#include "menu/hero_unlock_request.h"
#include "menu/hero_element_ctrl.h"
#include "menu/heroes_header_ctrl.h"
#include "menu/heroes_list_detail_ctrl.h"
#include "menu/heroes_list_preview_ctrl.h"
#include "menu/heroes_scroller.h"
#include "menu/unlock_status_ctrl.h"

namespace {
Db* LoadedDb() {
    Db* db = ae::FindObjectOfType<Db>(true);
    return db && db->loadDbSuccess() ? db : nullptr;
}
}  // namespace

void HeroesViewCtrl::Init() {
    ae::Log::Info("init view");
    if (!LoadedDb() || !heroesScroller) return;
    ae::Log::Info("load data");
    // The flag is cleared only past the guard above, so an enable that comes before the database
    // has loaded leaves the first build to a later enable.
    if (firstLoadHeroes_) {
        firstLoadHeroes_ = false;
        heroesScroller->LoadData();
    } else {
        heroesScroller->ReloadData();
    }
    UpdateDetailView();
}

void HeroesViewCtrl::OnDestroy() {
    unlock_.Cancel();
    // Another view may have taken Instance by now, so it is cleared only while it still points
    // here.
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

void HeroesViewCtrl::UnlockHero() {
    Db* db = LoadedDb();
    if (!db || !selectedElement || !selectedElement->unlockData) return;
    ae::Ref<HeroesViewCtrl> self = this;
    // The answer can come after the view is gone, so the callback holds a Ref and tests it before
    // use.
    switch (unlock_.Unlock(*db, *selectedElement->unlockData, [self](int heroId, bool status) {
        if (self) self->VideoAnswered(heroId, status);
    })) {
        case HeroUnlockRequest::Outcome::Paid: BuyHeroSuccess(selectedHeroId); break;
        case HeroUnlockRequest::Outcome::Refused: BuyHeroFailed(); break;
        default: break;
    }
}

void HeroesViewCtrl::VideoAnswered(int heroId, bool status) {
    if (!status) return;
    if (heroId == selectedHeroId) {
        UnlockWatchVideo(status);
        return;
    }
    // The video counted for the hero it was asked for; another hero chosen since stays shown.
    Db* db = LoadedDb();
    auto record = db ? db->GetUnlockHeroStatus(heroId) : nullptr;
    // A video that adds progress without completing the unlock leaves status false, and the grid
    // is not refilled.
    if (record && record->status) {
        if (UnlockedHeaderCtrl) UnlockedHeaderCtrl->UpdateStatus();
        if (heroesScroller) heroesScroller->ReloadData();
    }
}

void HeroesViewCtrl::UnlockWatchVideo(bool status) {
    if (!status) return;
    if (!selectedElement || !selectedElement->unlockData) return;
    const EntityUnlock& r = *selectedElement->unlockData;
    // With a price of 3, progress 2 only refreshes the unlock line and the tile; progress 3 equals
    // 3.0 and completes the unlock.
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
        // The record is marked before SetUnlockStatus reads it, so the unlock line gets the
        // unlocked state.
        selectedElement->unlockData->status = true;
        if (unlockStatusCtrl) unlockStatusCtrl->SetUnlockStatus(*selectedElement->unlockData);
    }
    if (previewCtrl && previewCtrl->iconLockObj) previewCtrl->iconLockObj->SetActive(false);
    if (GM* gm = GM::Instance.get()) gm->ShowReceiveRewardHero(heroId);
    if (heroesScroller) heroesScroller->ReloadData();
}

void HeroesViewCtrl::BuyHeroFailed() {
    if (GM* gm = GM::Instance.get()) gm->ShowPanelUnlockHeroFailed();
}
