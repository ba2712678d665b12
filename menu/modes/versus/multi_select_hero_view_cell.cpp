/*
 * Binds one item to a cell's portrait, lock, try label and frames, and turns a tap into a versus
 * pick or an opened panel. SetData drops the old subscription, sets the look, works out the mark
 * from the picks in ModeVersus and then listens for later changes. A tap runs the other way: it
 * writes the item's status and the pick, then tells the owner through the selected callback. Rows
 * are recycled, so one cell shows many items over time and lasting state belongs on the item or in
 * ModeVersus.
 */
#include "menu/modes/versus/multi_select_hero_view_cell.h"

#include "data/heroes_mng.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "menu/modes/versus/mode_versus.h"
#include "menu/shell/gm_sound_ctrl.h"
#include "menu/shell/loaded_db.h"

namespace ui = ae::ui;

// Leaves DataIndex, selected, cellData and the subscription at their defaults, so a copied cell
// cannot act on its template's item.
MultiSelectHeroViewCell::MultiSelectHeroViewCell(const MultiSelectHeroViewCell& o)
    : Cloneable(o), heroAvatarImg(o.heroAvatarImg), playerSelectedFrameObj(o.playerSelectedFrameObj),
      comSelectedFrameObj(o.comSelectedFrameObj), tryLabelObj(o.tryLabelObj), lockObj(o.lockObj) {}

void MultiSelectHeroViewCell::Awake() {
    // A copy of a template holds the template's parts: take its own.
    heroAvatarImg = ui::Find<HeroPortraitImage>(gameObject(), kAvatarPath);
    playerSelectedFrameObj = ui::Find(gameObject(), kPlayerFramePath);
    comSelectedFrameObj = ui::Find(gameObject(), kComFramePath);
    tryLabelObj = ui::Find(gameObject(), kTryLabelPath);
    lockObj = ui::Find(gameObject(), kLockPath);
    if (auto* b = GetComponent<ae::UIButton>()) {
        ae::Ref<MultiSelectHeroViewCell> self = this;
        b->onClick.Subscribe([self] {
            if (self) self->OnSelected();
        });
    }
}

void MultiSelectHeroViewCell::Look(bool lock, bool tryLabel, bool grey, bool greyTrial) {
    if (lockObj) lockObj->SetActive(lock);
    if (tryLabelObj) tryLabelObj->SetActive(tryLabel);
    if (heroAvatarImg) {
        heroAvatarImg->grey = grey;
        heroAvatarImg->greyLook = greyTrial ? ae::UIGreyLook::Trial : ae::UIGreyLook::Locked;
        // Each change of look also sets the portrait again from cellData, with the random avatar
        // for -1. Without a HeroesMng the old portrait stays.
        if (HeroesMng* mng = HeroesMng::Instance(); mng && cellData)
            heroAvatarImg->portrait = cellData->heroId() == -1 ? mng->GetRandomAvatar() : mng->GetAvatar(cellData->heroId());
    }
}

// Needs cellData, which both callers check. A trial hero looks locked while the opponent is being
// chosen; for the player it is grey with the try label until trialAds is set, then it looks like
// an unlocked one.
void MultiSelectHeroViewCell::ShowLook() {
    ModeVersus* v = ModeVersus::Instance.get();
    Db* db = LoadedDb();
    const bool com = v && v->selectType == SelectType::COM;
    const MultiCellType type = cellData->heroId() == -1 ? MultiCellType::UNLOCK : cellData->cellType;
    if (type == MultiCellType::UNLOCK)
        Look(false, false, false, false);
    else if (type == MultiCellType::LOCK || com)
        Look(true, false, true, false);
    else if (db && db->trialAds)
        Look(false, false, false, false);
    else
        Look(false, true, true, true);
}

// The side now choosing is tested first, so if both sides hold hero 4 while the player chooses,
// the mark is PLAYER. The other side's test leaves out -1, or Random would carry the mark of a
// side that has no hero yet. The trial flags are written only while the player is choosing.
void MultiSelectHeroViewCell::Marks(bool looks, bool trialFlags) {
    ModeVersus* v = ModeVersus::Instance.get();
    if (!v || !cellData) return;
    const int id = cellData->heroId();
    const bool notUnlock = cellData->cellType != MultiCellType::UNLOCK;
    SelectedStatus s = SelectedStatus::NONE;
    if (v->selectType == SelectType::PLAYER) {
        if (id == v->playerHeroId) {
            s = SelectedStatus::PLAYER;
            // The player's own pick is shown in full colour even when its cell type would give it
            // the lock or the grey trial look.
            if (looks) Look(false, false, false, false);
            if (trialFlags) v->playerTrial = notUnlock;
        } else if (id == v->comHeroId && id != -1) {
            s = SelectedStatus::COM;
            if (trialFlags) v->comTrial = notUnlock;
        }
    } else {
        if (id == v->comHeroId) {
            s = SelectedStatus::COM;
        } else if (id == v->playerHeroId && id != -1) {
            s = SelectedStatus::PLAYER;
            if (looks) Look(false, false, false, false);
        }
    }
    cellData->SetSelectedStatus(s);
    if (playerSelectedFrameObj) playerSelectedFrameObj->SetActive(s == SelectedStatus::PLAYER);
    if (comSelectedFrameObj) comSelectedFrameObj->SetActive(s == SelectedStatus::COM);
}

void MultiSelectHeroViewCell::Listen() {
    ae::Ref<MultiSelectHeroViewCell> self = this;
    // The listener is stored in the item's own event, so a shared pointer captured here would make
    // the item keep itself alive. The weak one lets it go with its last real owner.
    std::weak_ptr<HeroMultiData> item = cellData;
    listening_ = ae::Subscription<SelectedStatus>(cellData->selectedChanged, [self, item](SelectedStatus s) {
        auto data = item.lock();
        if (!self || !data) return;
        data->status = s;
        if (self->playerSelectedFrameObj) self->playerSelectedFrameObj->SetActive(s == SelectedStatus::PLAYER);
        if (self->comSelectedFrameObj) self->comSelectedFrameObj->SetActive(s == SelectedStatus::COM);
    });
}

void MultiSelectHeroViewCell::SetData(int index, std::shared_ptr<HeroMultiData> item, HeroMultiSelectedDelegate sel) {
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(item != nullptr);
    if (!item) return;
    selected = std::move(sel);
    // The old item's event has to be dropped before the cell takes a new item, or a mark meant for
    // the old hero would switch the frames of the new one.
    listening_.Reset();
    cellData = std::move(item);
    if (tryLabelObj) tryLabelObj->SetActive(false);
    // The look comes before the marks because Marks may replace it for the player's pick.
    // Listening starts last, when the cell is fully set.
    ShowLook();
    Marks(true, true);
    DataIndex = index;
    Listen();
}

void MultiSelectHeroViewCell::ReloadData() {
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(cellData != nullptr);
    if (!cellData) return;
    ShowLook();
    Marks(true, true);
}

void MultiSelectHeroViewCell::UpdateUnlockData(std::shared_ptr<EntityUnlock> unlockData) {
    if (!cellData) return;
    cellData->unlockData = std::move(unlockData);
    if (tryLabelObj) tryLabelObj->SetActive(false);
    if (cellData->heroId() == -1)
        Look(false, false, false, false);
    else if (HeroesMng* mng = HeroesMng::Instance(); mng && heroAvatarImg)
        heroAvatarImg->portrait = mng->GetHeroAvatar(cellData->heroId());
    // Only the status and the frames are refreshed here; the look and the versus trial flags stay
    // as they were.
    Marks(false, false);
}

// OnSelected has already checked the view and cellData. The callback comes last because
// CellViewSelected compares the items with the view's picks, and run earlier it would judge them
// by the old pick.
void MultiSelectHeroViewCell::PlayerPick(bool trial) {
    ModeVersus* v = ModeVersus::Instance.get();
    cellData->SetSelectedStatus(SelectedStatus::PLAYER);
    v->SelectedPlayerHero(cellData->heroId());
    ShowPlayerSelected();
    v->playerTrial = trial;
    if (selected) selected(this);
}

void MultiSelectHeroViewCell::OnSelected() {
    if (GMSoundCtrl::Instance) GMSoundCtrl::Instance->PlayBtnSound();
    ModeVersus* v = ModeVersus::Instance.get();
    Db* db = LoadedDb();
    if (!v || !db || !cellData || !cellData->unlockData) return;
    const int id = cellData->heroId();
    const bool com = v->selectType == SelectType::COM;
    if (cellData->unlockData->status || id == -1) {
        // A hero already marked for either side cannot be taken again, so tapping the rival's hero
        // while choosing the player's does nothing. Random is exempt, and both sides may use it.
        if (cellData->status != SelectedStatus::NONE && id != -1) return;
        if (com) {
            cellData->SetSelectedStatus(SelectedStatus::COM);
            v->SelectedComHero(id);
            ShowComSelected();
            v->comTrial = false;
            if (selected) selected(this);
        } else {
            PlayerPick(false);
        }
        return;
    }
    if (cellData->cellType == MultiCellType::LOCK) {
        ae::Log::Info("lay thong tin unlock: " + std::to_string(id));
        // The id is stored before the panel is shown, because the panel reads it as it is enabled.
        // The same order holds for trialHeroId below.
        v->lockHeroId = id;
        v->ShowPanelUnlock();
        return;
    }
    ae::Log::Info("cac hero trial da unlock, cho phep select");
    // Only trial heroes get this far. Before the video, the player is offered the trial panel;
    // after it, the tap picks the hero with the trial flag set. For the opponent a trial hero
    // still has to be unlocked, so that side gets the unlock panel both times.
    if (!db->trialAds) {
        if (com) {
            v->lockHeroId = id;
            v->ShowPanelUnlock();
        } else {
            v->trialHeroId = id;
            v->ShowPanelTrial();
        }
    } else if (com) {
        // With the trial open, the player may already hold this hero, and then the tap is ignored
        // instead of offering to unlock it.
        if (id == v->playerHeroId) return;
        v->lockHeroId = id;
        v->ShowPanelUnlock();
    } else {
        PlayerPick(true);
    }
}

void MultiSelectHeroViewCell::ShowPlayerSelected() {
    if (playerSelectedFrameObj) playerSelectedFrameObj->SetActive(true);
    if (comSelectedFrameObj) comSelectedFrameObj->SetActive(false);
}

void MultiSelectHeroViewCell::ShowComSelected() {
    if (playerSelectedFrameObj) playerSelectedFrameObj->SetActive(false);
    if (comSelectedFrameObj) comSelectedFrameObj->SetActive(true);
}

void MultiSelectHeroViewCell::HideSelected() {
    if (playerSelectedFrameObj) playerSelectedFrameObj->SetActive(false);
    if (comSelectedFrameObj) comSelectedFrameObj->SetActive(false);
}
