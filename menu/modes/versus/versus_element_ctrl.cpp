/*
 * Turns one unlock record into a grid cell's look, and a tap on the cell into a pick, a trial
 * offer or an unlock offer. LoadData stores the record, chooses one of four looks and then marks
 * the cell against the hero ids held by ModeVersus. OnSelected hands a valid pick to ModeVersus
 * and raises the scroller's SelectedChange; each listening cell, the tapped one included, then
 * updates its own mark and frame in OnSelectedChange. The parts are looked up in Awake, and a part
 * that was not found is skipped when drawing.
 */
#include "menu/modes/versus/versus_element_ctrl.h"

#include <algorithm>

#include "data/db.h"
#include "data/heroes_data.h"
#include "data/heroes_mng.h"
#include "engine/ui/ui.h"
#include "menu/hero_screens/unlock/unlock_status_line.h"
#include "menu/modes/versus/mode_versus.h"
#include "menu/modes/versus/versus_hero_scroller.h"
#include "menu/shell/gm_sound_ctrl.h"
#include "menu/shell/loaded_db.h"

namespace ui = ae::ui;

namespace {
bool TrialOpened() {
    // One flag on Db opens the trial for all trial heroes together; with no loaded Db the trial
    // counts as closed.
    Db* db = LoadedDb();
    return db && db->trialAds;
}
}  // namespace

void VersusElementCtrl::Awake() {
    // A copy of the template holds the template's parts: take its own.
    heroAvatarImg = ui::Find<HeroPortraitImage>(gameObject(), kAvatarPath);
    playerSelectedFrameObj = ui::Find(gameObject(), kPlayerFramePath);
    comSelectedFrameObj = ui::Find(gameObject(), kComFramePath);
    tryLabelObj = ui::Find(gameObject(), kTryLabelPath);
    nameTxt = ui::Find<ae::UILabel>(gameObject(), kNamePath);
    statusTxt = ui::Find<ae::UILabel>(gameObject(), kStatusPath);
    if (auto* b = GetComponent<ae::UIButton>()) {
        // The closure tests its Ref before the call, so a click that comes when the cell is gone
        // does nothing.
        ae::Ref<VersusElementCtrl> self = this;
        b->onClick.Subscribe([self] {
            if (self) self->OnSelected();
        });
    }
}

void VersusElementCtrl::Listen(ae::Event<int, SelectType>& selectedChange) {
    ae::Ref<VersusElementCtrl> self = this;
    listening_ = ae::Subscription<int, SelectType>(selectedChange, [self](int id, SelectType type) {
        if (self) self->OnSelectedChange(id, type);
    });
}

void VersusElementCtrl::Look(bool unlockedAvatar, bool grey, bool tryLabel) {
    const int id = heroId();
    if (HeroesMng* mng = HeroesMng::Instance(); mng && heroAvatarImg) {
        // Id -1 is the Random entry, and also what heroId() gives for a cell that has no record
        // yet.
        if (id == -1)
            heroAvatarImg->portrait = mng->GetRandomAvatar();
        else
            heroAvatarImg->portrait = unlockedAvatar ? mng->GetAvatar(id) : mng->GetLockHeroAvatar(id);
    }
    if (heroAvatarImg) {
        heroAvatarImg->grey = grey;
        heroAvatarImg->greyLook = ae::UIGreyLook::Trial;
    }
    if (tryLabelObj) tryLabelObj->SetActive(tryLabel);
    if (nameTxt) {
        // A long name gets a smaller size to stay inside the cell.
        nameTxt->text = id >= 0 ? HeroesData::GetHeroName(id) : "Random";
        // The size is taken once, before the first fit. Taking it again on a later load would
        // start from a size already reduced, and a shorter name could never grow back.
        if (nameSize_ <= 0) nameSize_ = nameTxt->fontSize;
        auto* rect = nameTxt->GetComponent<ae::UIRect>();
        float width = rect ? rect->LayoutSize().x : 0;
        // Allows 0.56 of the font size per character: a label 112 wide with 10 characters gives
        // 112 / 5.6 = 20, so a 24 name shrinks to 20 and an 18 name stays at 18. The floor of one
        // character avoids a division by zero on an empty name, and the size never goes below 8.
        float fits = width / (0.56f * static_cast<float>(std::max<std::size_t>(1, nameTxt->text.size())));
        nameTxt->fontSize = std::max(8.f, std::min(nameSize_, fits));
    }
    // The price or progress while the hero is locked and not open to the player for the day.
    ShowStatusLine(statusTxt.get(), unlockedAvatar ? nullptr : unlockData.get());
}

void VersusElementCtrl::ShowUnlockedHero() { Look(true, false, false); }
void VersusElementCtrl::ShowLockedHero() { Look(false, false, false); }
void VersusElementCtrl::ShowUnlockedTrialHero() { Look(true, false, false); }
// Passes true for the avatar although the hero is locked: the player sees the real portrait,
// greyed and labelled, and no price or progress line.
void VersusElementCtrl::ShowLockedTrialHero() { Look(true, true, true); }

// Of the four looks only ShowLockedTrialHero switches the label on, so the label's state is enough
// to recognise it.
bool VersusElementCtrl::showsLockedTrial() const { return tryLabelObj && tryLabelObj->activeSelf(); }

// Changes the frames only; playerSelected and comSelected are the caller's to set.
void VersusElementCtrl::SetFrames(bool player, bool com) {
    if (playerSelectedFrameObj) playerSelectedFrameObj->SetActive(player);
    if (comSelectedFrameObj) comSelectedFrameObj->SetActive(com);
}

void VersusElementCtrl::ShowPlayerSelected() { SetFrames(true, false); }
void VersusElementCtrl::ShowComSelected() { SetFrames(false, true); }

// When ModeVersus exists both marks are worked out again below, so reset decides them only when it
// is absent.
void VersusElementCtrl::LoadData(std::shared_ptr<EntityUnlock> heroData, bool reset) {
    unlockData = std::move(heroData);
    if (reset) playerSelected = comSelected = false;
    ModeVersus* v = ModeVersus::Instance.get();
    const SelectType side = v ? v->selectType : SelectType::PLAYER;
    const int id = heroId();
    // The order of the tests matters: a trial serves only the player's side, so while COM is
    // choosing, a locked trial hero looks like any other locked one.
    if (!unlockData || unlockData->status || id == -1)
        ShowUnlockedHero();
    else if (!unlockData->trial || side == SelectType::COM)
        ShowLockedHero();
    else if (TrialOpened())
        ShowUnlockedTrialHero();
    else
        ShowLockedTrialHero();
    if (!v) return;

    // When both sides hold the same hero both marks are set, but the side now choosing gets the
    // frame: with both ids 5 on the player's turn, comFrame is set first and then cleared. The
    // other side's Random pick (-1) is marked without a frame.
    bool playerFrame = false, comFrame = false;
    const bool isCom = id == v->comHeroId, isPlayer = id == v->playerHeroId;
    if (side == SelectType::PLAYER) {
        comSelected = isCom;
        if (isCom) {
            comFrame = id != -1;
            v->comSelectedElement = this;
        }
        playerSelected = isPlayer;
        if (isPlayer) {
            playerFrame = true;
            comFrame = false;
            v->playerSelectedElement = this;
        }
    } else {
        playerSelected = isPlayer;
        if (isPlayer) {
            playerFrame = id != -1;
            v->playerSelectedElement = this;
            // Replaces the locked look chosen above for COM's turn, so the hero the player took on
            // trial keeps its full portrait.
            if (unlockData && !unlockData->status) ShowUnlockedTrialHero();  // the player's trial pick
        }
        comSelected = isCom;
        if (isCom) {
            comFrame = true;
            playerFrame = false;
            v->comSelectedElement = this;
        }
    }
    SetFrames(playerFrame, comFrame);
}

// A cell that loses the pick learns it here too, because the id no longer matches. Only the
// announced side's mark changes; the other side's mark stays as it was.
void VersusElementCtrl::OnSelectedChange(int selectedId, SelectType type) {
    const bool mine = selectedId == heroId();
    if (type == SelectType::COM) {
        comSelected = mine;
        if (mine)
            SetFrames(false, true);
        else if (comSelectedFrameObj)
            comSelectedFrameObj->SetActive(false);
    } else {
        playerSelected = mine;
        if (mine)
            SetFrames(true, false);
        else if (playerSelectedFrameObj)
            playerSelectedFrameObj->SetActive(false);
    }
}

void VersusElementCtrl::OnSelected() {
    if (GMSoundCtrl::Instance) GMSoundCtrl::Instance->PlayBtnSound();
    ModeVersus* v = ModeVersus::Instance.get();
    if (!v || !unlockData) return;
    // A trial opened yesterday is not used today.
    if (trial() && v->ExpireTrialDay()) return;
    // Side and id are read once, so broadcast still names the side that tapped even if the pick
    // changes selectType.
    const SelectType s = v->selectType;
    const int id = heroId();
    auto broadcast = [&] {
        if (scroller) scroller->SelectedChange.Raise(id, s);
    };
    if (!unlockData->status) {
        auto unlockPanel = [&] {
            v->lockHeroId = id;
            v->lockSelectedElement = this;
            v->ShowPanelUnlock();
        };
        // An opened trial hero is picked directly on the player's turn. On COM's turn it leads to
        // the unlock panel, unless the player already holds it, in which case the tap is ignored.
        if (unlockData->trial && TrialOpened()) {
            if (s == SelectType::PLAYER) {
                playerSelected = true;
                v->ChangeSelectPlayerHero(this);
                broadcast();
            } else if (!playerSelected) {
                unlockPanel();
            }
        } else if (unlockData->trial && s == SelectType::PLAYER) {
            v->trialHeroId = id;
            v->lockSelectedElement = this;
            v->ShowPanelTrial();
        } else {
            unlockPanel();
        }
        return;
    }
    // Here taken means that the tap takes effect. Random may be held by both sides, so only the
    // choosing side's mark counts; a named hero must be free of both. If the player holds hero 3,
    // COM's tap on 3 is ignored, while COM can still choose a Random the player holds.
    const bool taken = id == -1 ? !(s == SelectType::PLAYER ? playerSelected : comSelected)
                                : !playerSelected && !comSelected;
    if (!taken) return;
    if (s == SelectType::PLAYER)
        v->ChangeSelectPlayerHero(this);
    else
        v->ChangeSelectComHero(this);
    broadcast();
}
