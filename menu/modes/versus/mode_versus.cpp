/*
 * Runs the picking of two heroes on one shared grid: selectType says whose pick a choice belongs
 * to, and -1 stands for Random. A pick goes through SelectedPlayerHero or SelectedComHero, which
 * store the id and refresh that side's detail and preview. The grid is then refreshed in one of
 * two ways: ReloadData after a change of side or count, HardReloadData when heroes change group,
 * as after an unlock or a new trial day. Results of videos arrive later, so their handlers work
 * from the hero id they carry and not from the current selection.
 */
#include "menu/modes/versus/mode_versus.h"

#include "data/db.h"
#include "engine/core/log.h"
#include "menu/shell/loaded_db.h"
#include "menu/modes/versus/btn_fight_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "menu/meta/boosts/panel_fight_booster_versus_ctrl.h"
#include "menu/modes/versus/panel_trial_heroes.h"
#include "menu/modes/versus/panel_unlock_ctrl.h"
#include "menu/modes/versus/versus_element_ctrl.h"
#include "menu/modes/versus/versus_hero_scroller.h"
#include "services/store_ctrl.h"

namespace {
void SetShown(ae::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void ModeVersus::Start() {
    playerHeroId = comHeroId = -1;
    selectType = SelectType::PLAYER;
    for (auto* d : {heroDetailPlayerCtrl.get(), heroDetailComCtrl.get()})
        if (d) d->SetDefaultHeroData();
    for (auto* p : {heroPreviewPlayerCtrl.get(), heroPreviewComCtrl.get()})
        if (p) p->SetDefaultPreview();
    if (btnPick) btnPick->SetActive(true);
    if (btnRepick) btnRepick->SetActive(false);
    DeactiveBtnFight();
}

void ModeVersus::OnEnable() {
    Db* db = LoadedDb();
    if (!db || !heroScroller) return;
    // On the first opening the trial day is renewed before the grid loads, so that the load sees
    // the current day's heroes. The answer is not needed, as there is no older grid to rebuild.
    if (!heroScroller->loadDataSuccess) {
        db->RenewTrialDay();
        heroScroller->LoadData();
        return;
    }
    // A new day has already rebuilt the grid, so nothing is left to reload.
    if (ExpireTrialDay()) return;
    if (db->unlockedNewHero) {
        heroScroller->HardReloadData(selectType == SelectType::PLAYER ? playerHeroId : comHeroId);
        db->unlockedNewHero = false;
    }
    heroScroller->ReloadData();
}

void ModeVersus::OnDestroy() {
    // Another view may have taken Instance in its Awake by now; that one is left in place.
    if (Instance.get() == this) Instance = nullptr;
}

bool ModeVersus::ExpireTrialDay() {
    Db* db = LoadedDb();
    if (!db || !db->RenewTrialDay()) return false;
    // The picks held by locked heroes were yesterday's trial: back to Random.
    auto lockedPick = [db](int id) {
        // Random (-1) has no record, so it counts as not locked and stays as it is.
        auto u = id >= 0 ? db->GetUnlockHeroStatus(id) : nullptr;
        return u && !u->status;
    };
    // Going through the setter also clears playerTrial, since Random has no record.
    if (lockedPick(playerHeroId)) SelectedPlayerHero(-1);
    if (lockedPick(comHeroId)) SelectedComHero(-1);
    HidePanelTrial();
    // Read after the resets above, so an expired pick reaches the grid as -1.
    if (heroScroller) heroScroller->HardReloadData(selectType == SelectType::PLAYER ? playerHeroId : comHeroId);
    return true;
}

void ModeVersus::ReloadGrid() {
    if (heroScroller) heroScroller->ReloadData();
}

// Moves the light, the Pick or Repick button and selectType together. It leaves both picks and the
// Fight button alone, so Fight stays pressable after a Repick.
void ModeVersus::SetSide(SelectType side) {
    HeroesListPreviewCtrl* on = side == SelectType::PLAYER ? heroPreviewPlayerCtrl.get() : heroPreviewComCtrl.get();
    HeroesListPreviewCtrl* off = side == SelectType::PLAYER ? heroPreviewComCtrl.get() : heroPreviewPlayerCtrl.get();
    if (off) off->DeactiveSelectLight();
    if (on) on->ActiveSelectLight();
    if (btnPick) btnPick->SetActive(side == SelectType::PLAYER);
    if (btnRepick) btnRepick->SetActive(side == SelectType::COM);
    selectType = side;
}

void ModeVersus::PickPlayerHero() {
    // An opponent chosen before a Repick is kept; without one, the default look from Start gives
    // way to the Random choice.
    if (comHeroId == -1) {
        if (heroPreviewComCtrl) heroPreviewComCtrl->SetHeroPreview(-1, false);
        if (heroDetailComCtrl) heroDetailComCtrl->SetHeroData(-1);
    }
    SetSide(SelectType::COM);
    ActiveBtnFight();
    ReloadGrid();
}

void ModeVersus::RepickHero() {
    SetSide(SelectType::PLAYER);
    ReloadGrid();
}

namespace {
void ShowPick(HeroesListDetailCtrl* detail, HeroesListPreviewCtrl* preview, int id) {
    if (detail) detail->SetHeroData(id);
    if (!preview) return;
    preview->SetHeroPreview(id, false);
    // The light is switched on at the preview's first pick only; after that SetSide moves it
    // between the sides.
    if (!preview->active) {
        preview->ActiveSelectLight();
        preview->active = true;
    }
}
}  // namespace

void ModeVersus::SelectedPlayerHero(int heroId) {
    playerHeroId = heroId;
    // The launch record tells whether the player fights with a trial hero: the pick's own state.
    Db* db = LoadedDb();
    auto record = db && heroId >= 0 ? db->GetUnlockHeroStatus(heroId) : nullptr;
    // A locked record means that the hero is playable through the trial alone. Random, an unlocked
    // hero or a missing record gives false, so each new pick replaces the old answer.
    playerTrial = record && !record->status;
    ShowPick(heroDetailPlayerCtrl.get(), heroPreviewPlayerCtrl.get(), heroId);
}

void ModeVersus::SelectedComHero(int heroId) {
    comHeroId = heroId;
    ShowPick(heroDetailComCtrl.get(), heroPreviewComCtrl.get(), heroId);
}

void ModeVersus::ChangeSelectPlayerHero(VersusElementCtrl* cell) {
    if (!cell) return;
    playerSelectedElement = cell;
    SelectedPlayerHero(cell->heroId());
}

void ModeVersus::ChangeSelectComHero(VersusElementCtrl* cell) {
    if (!cell) return;
    comSelectedElement = cell;
    SelectedComHero(cell->heroId());
}

void ModeVersus::ActiveBtnFight() {
    if (btnFightCtrl) btnFightCtrl->Active();
    if (btnFight) btnFight->interactable = true;
}

void ModeVersus::DeactiveBtnFight() {
    if (btnFightCtrl) btnFightCtrl->Deactive();
    if (btnFight) btnFight->interactable = false;
}

void ModeVersus::Fight() {
    if (btnFight && !btnFight->interactable) return;
    // Any new day stops the launch, even when neither pick was a trial hero.
    if (ExpireTrialDay()) return;  // the grid shows the new day; the player picks again
    if (GM* gm = GM::Instance.get()) gm->LoadVersusGamePlay();
}

void ModeVersus::ShowPanelUnlock() { SetShown(panelUnlockCtrl.get(), true); }
void ModeVersus::HidePanelUnlock() { SetShown(panelUnlockCtrl.get(), false); }
void ModeVersus::ShowPanelTrial() { SetShown(panelTrial.get(), true); }
void ModeVersus::HidePanelTrial() { SetShown(panelTrial.get(), false); }

void ModeVersus::ShowPanelBoost() {
    if (auto* p = PanelFightBoosterVersusCtrl::Instance.get()) p->Show();
}

void ModeVersus::HidePaneBoost() {
    if (auto* p = PanelFightBoosterVersusCtrl::Instance.get()) p->Hide();
}

void ModeVersus::Once(ResultDelegate& d, std::function<void(bool)> handler) {
    // The handler needs its own token to unsubscribe, but the token exists only once Subscribe has
    // returned; the shared holder lets it be filled in afterwards. The delegate is captured by
    // reference and must outlive the subscription.
    auto token = std::make_shared<ae::EventToken>(0);
    *token = d.Subscribe([&d, token, handler = std::move(handler)](bool status) {
        d.Unsubscribe(*token);
        handler(status);
    });
}

void ModeVersus::OnUnlockChanged(int heroId) {
    Db* db = LoadedDb();
    auto record = db ? db->GetUnlockHeroStatus(heroId) : nullptr;
    if (!record) return;
    // True while the panel is open on this very hero. If a video for hero 3 ends when the panel
    // shows hero 7, this is false and hero 3 does not become a pick.
    const bool panelHero = heroId == lockHeroId && panelUnlockCtrl && panelUnlockCtrl->gameObject()->activeSelf();
    if (record->status) {
        if (panelHero) {
            BuyHeroSuccess(heroId);
        } else if (heroScroller) {
            // Unlocked by a video that ended after the panel moved on: it moves, the picks stay.
            heroScroller->HardReloadData(selectType == SelectType::PLAYER ? playerHeroId : comHeroId);
        }
        return;
    }
    if (panelHero && panelUnlockCtrl->unlockStatusCtrl) panelUnlockCtrl->unlockStatusCtrl->SetUnlockStatus(*record);
    ReloadGrid();  // the cell's count with the panel's
}

void ModeVersus::BuyHeroSuccess(int heroId) {
    HidePanelUnlock();
    // For the player's side the setter reads the record again, so a hero that was on trial stops
    // counting as one once unlocked.
    if (selectType == SelectType::COM)
        SelectedComHero(heroId);
    else
        SelectedPlayerHero(heroId);
    if (heroScroller) heroScroller->HardReloadData(heroId);
}

void ModeVersus::WatchAdsToTrial() {
    ae::Log::Info("watch ads to unlock trial heroes");
    // The id is copied now because trialHeroId may change before the video ends. The listener is
    // added before the video is asked for, so that even an immediate result is heard.
    const int id = trialHeroId;
    ae::Ref<ModeVersus> self = this;
    Once(StoreCtrl::Instance()->trialHeroes, [self, id](bool status) {
        if (self) self->OnTrialVideo(status, id);
    });
    StoreCtrl::Instance()->WatchVideoToTrial();
}

void ModeVersus::OnTrialVideo(bool status, int heroId) {
    // A failed video leaves the panel and the pick as they were. Its listener is already gone, and
    // another press adds a new one.
    if (!status) return;
    HidePanelTrial();
    ae::Log::Info("watch video to trial success");
    // The hero asked for becomes the player's pick: the trial panel opens on the player's side
    // only, and the opponent never takes a locked hero.
    SelectedPlayerHero(heroId);
    if (heroScroller) heroScroller->UpdateScrollerForTrial();
}
