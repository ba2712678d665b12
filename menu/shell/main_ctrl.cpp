/*
 * Switches the login gift button between pressable and dimmed. The canvas group on the button is
 * enabled exactly while the button is not interactable, so both must change together.
 */
#include "menu/shell/main_ctrl.h"

#include "data/db.h"
#include "engine/ui/ui_canvas_group.h"

void MainCtrl::Init() { db_ = ae::FindObjectOfType<Db>(true); }

void MainCtrl::InactiveBtnDaily() {
    if (!btnDailyGift) return;
    btnDailyGift->interactable = false;
    if (auto* g = btnDailyGift->GetComponent<ae::UICanvasGroup>()) g->SetEnabled(true);
}

void MainCtrl::ActiveBtnDaily() {
    if (!btnDailyGift) return;
    btnDailyGift->interactable = true;
    if (auto* g = btnDailyGift->GetComponent<ae::UICanvasGroup>()) g->SetEnabled(false);
}
