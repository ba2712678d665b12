/*
 * Shows the second child when the player has neither a tournament running nor a prize owed;
 * without loaded data it stays untouched.
 */
#include "menu/modes/selection/btn_tournaments_ctrl.h"

#include "data/db.h"

void BtnTournamentsCtrl::Init() {
    Db* db = ae::FindObjectOfType<Db>(true);
    if (!db || !db->loadDbSuccess() || !db->player() || transform()->childCount() < 2) return;
    transform()->GetChild(1)->gameObject()->SetActive(!db->player()->inTournament && !db->HasTournamentPrize());
}
