/*
 * Fills three versus panels each time they are enabled, reading the hero ids from ModeVersus and
 * the unlock record and coin reward from a loaded Db.
 */
#include "data/db.h"
#include "data/heroes_data.h"
#include "data/heroes_mng.h"
#include "menu/mode_versus.h"
#include "menu/panel_trial_heroes.h"
#include "menu/panel_unlock_ctrl.h"
#include "menu/reward_versus_ctrl.h"
#include "menu/versus_element_ctrl.h"

namespace {
// A missing Db and one whose load has not succeeded both give nullptr, so callers have one test to
// make.
Db* LoadedDb() {
    Db* db = ae::FindObjectOfType<Db>(true);
    return db && db->loadDbSuccess() ? db : nullptr;
}

// Each widget is optional, and a negative id blanks the name.
void ShowHero(ae::Ref<HeroPortraitImage>& img, ae::Ref<ae::UILabel>& name, int id) {
    if (img && HeroesMng::Instance()) img->portrait = HeroesMng::Instance()->GetAvatar(id);
    if (name) name->text = id >= 0 ? HeroesData::GetHeroName(id) : "";
}
}  // namespace

void PanelUnlockCtrl::OnEnable() {
    ModeVersus* v = ModeVersus::Instance.get();
    if (!v) return;
    // Shown before the save is consulted, so the hero appears even without an unlock record.
    ShowHero(heroImg, heroNameTxt, v->lockHeroId);
    Db* db = LoadedDb();
    std::shared_ptr<EntityUnlock> record = db ? db->GetUnlockHeroStatus(v->lockHeroId) : nullptr;
    if (unlockStatusCtrl && record) unlockStatusCtrl->SetUnlockStatus(*record);
}

void PanelTrialHeroes::OnEnable() {
    if (ModeVersus* v = ModeVersus::Instance.get()) ShowHero(heroImg, heroNameTxt, v->trialHeroId);
}

void RewardVersusCtrl::OnEnable() {
    Db* db = LoadedDb();
    if (!db || !coinTxt) return;
    coinTxt->text = std::to_string(db->GetCurrentVersusReward().coin);
}
