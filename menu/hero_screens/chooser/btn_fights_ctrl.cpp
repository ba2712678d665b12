/*
 * On each enable, turns the game mode into a child index and shows that child alone. Without a
 * loaded Db or a GM, or in another mode, the children keep their state.
 */
#include "menu/hero_screens/chooser/btn_fights_ctrl.h"

#include "data/db.h"
#include "menu/shell/gm.h"

void BtnFightsCtrl::OnEnable() {
    Db* db = ae::FindObjectOfType<Db>(true);
    GM* gm = GM::Instance.get();
    if (!db || !db->loadDbSuccess() || !gm) return;
    int shown;
    switch (gm->gameModeSelected) {
        case GameMode::Story: shown = 0; break;
        case GameMode::Tournament: shown = 1; break;
        case GameMode::Training: shown = 2; break;
        default: return;
    }
    ae::Transform* t = transform();
    for (int i = 0; i < 3 && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(i == shown);
}
