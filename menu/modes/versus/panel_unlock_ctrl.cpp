/*
 * Fills the panel from ModeVersus::lockHeroId whenever it is enabled, so that id must be set
 * before the panel is shown.
 */
#include "menu/modes/versus/panel_unlock_ctrl.h"

#include "data/heroes_data.h"
#include "data/heroes_mng.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/modes/versus/mode_versus.h"
#include "menu/shell/loaded_db.h"

void PanelUnlockCtrl::OnEnable() {
    ModeVersus* v = ModeVersus::Instance.get();
    if (!v) return;
    const int id = v->lockHeroId;
    if (heroImg && HeroesMng::Instance()) heroImg->portrait = HeroesMng::Instance()->GetAvatar(id);
    if (heroNameTxt) heroNameTxt->text = id >= 0 ? HeroesData::GetHeroName(id) : "";
    Db* db = LoadedDb();
    std::shared_ptr<EntityUnlock> record = db ? db->GetUnlockHeroStatus(id) : nullptr;
    // The portrait and name need only the id and are already filled; the status row and buttons
    // need the record.
    if (!record) return;
    if (unlockStatusCtrl) unlockStatusCtrl->SetUnlockStatus(*record);
    if (unlockButtons) unlockButtons->ShowUnlockState(id);
}
