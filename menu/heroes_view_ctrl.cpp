#include "menu/heroes_view_ctrl.h"

#include "data/db.h"
#include "engine/core/log.h"
#include "menu/gm.h"
#include "menu/hero_element_ctrl.h"
#include "menu/heroes_header_ctrl.h"
#include "menu/heroes_list_detail_ctrl.h"
#include "menu/heroes_list_preview_ctrl.h"
#include "menu/heroes_scroller.h"
#include "menu/unlock_status_ctrl.h"
#include "services/store_ctrl.h"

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
    if (firstLoadHeroes_) {
        firstLoadHeroes_ = false;
        heroesScroller->LoadData();
    } else {
        heroesScroller->ReloadData();
    }
    UpdateDetailView();
}

void HeroesViewCtrl::OnDestroy() {
    StopListening();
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
    const EntityUnlock& record = *selectedElement->unlockData;
    if (record.status) return;
    switch (record.type) {
        case UnlockType::Coin:
        case UnlockType::Gem: {
            bool paid = record.type == UnlockType::Coin ? db->UnlockHeroByCoins(selectedHeroId)
                                                        : db->UnlockHeroByGems(selectedHeroId);
            if (paid)
                BuyHeroSuccess(selectedHeroId);
            else
                BuyHeroFailed();
            break;
        }
        case UnlockType::Video: {
            if (videoToken_) return;  // one video at a time
            StoreCtrl* store = StoreCtrl::Instance();
            if (!store) return;
            videoHeroId_ = selectedHeroId;
            ae::Ref<HeroesViewCtrl> self = this;
            videoToken_ = StoreCtrl::unlockResult.Subscribe([self](bool status) {
                if (self) self->UnlockWatchVideo(status);
            });
            store->UnlockHeroBuyWatchVideo(selectedHeroId);
            break;
        }
        default: break;  // Free, Spin, LoginGift: unlocked elsewhere
    }
}

void HeroesViewCtrl::StopListening() {
    if (videoToken_) StoreCtrl::unlockResult.Unsubscribe(videoToken_);
    videoToken_ = 0;
}

void HeroesViewCtrl::UnlockWatchVideo(bool status) {
    int asked = videoHeroId_;
    StopListening();
    videoHeroId_ = -1;
    if (!status) return;
    // The video counted for the hero it was asked for; another hero shown since stays shown.
    if (asked != selectedHeroId) {
        Db* db = LoadedDb();
        auto record = db ? db->GetUnlockHeroStatus(asked) : nullptr;
        if (record && record->status) {
            if (UnlockedHeaderCtrl) UnlockedHeaderCtrl->UpdateStatus();
            if (heroesScroller) heroesScroller->ReloadData();
        }
        return;
    }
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

void HeroesViewCtrl::BuyHeroFailed() {
    if (GM* gm = GM::Instance.get()) gm->ShowPanelUnlockHeroFailed();
}
