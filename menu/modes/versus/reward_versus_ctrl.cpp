/*
 * Writes the current versus reward's coins into the label on each enable.
 */
#include "menu/modes/versus/reward_versus_ctrl.h"

#include "menu/shell/loaded_db.h"

void RewardVersusCtrl::OnEnable() {
    Db* db = LoadedDb();
    if (db && coinTxt) coinTxt->text = std::to_string(db->GetCurrentVersusReward().coin);
}
