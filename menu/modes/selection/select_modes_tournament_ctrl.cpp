#include "menu/modes/selection/select_modes_tournament_ctrl.h"

#include "data/db.h"

void SelectModesTournametCtrl::Init() {
    Db* db = ae::FindObjectOfType<Db>(true);
    if (!db || !db->loadDbSuccess() || !db->player()) return;
    // A won final's prize still owed is continued too: its bracket shows it.
    const bool in = db->player()->inTournament || db->HasTournamentPrize();
    if (btnEnterTournament) btnEnterTournament->SetActive(in);
    if (btnEnterNewTournament) btnEnterNewTournament->SetActive(!in);
}
