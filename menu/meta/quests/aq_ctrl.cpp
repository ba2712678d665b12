/*
 * Sends each tab change through ShowView, which keeps the buttons, the views and the index held by
 * GM in step; later enables read that index back once the save is loaded.
 */
#include "menu/meta/quests/aq_ctrl.h"

#include "data/db.h"
#include "menu/shell/gm.h"

void AQCtrl::OnEnable() {
    if (first) {
        first = false;  // the tabs stay as laid out
        return;
    }
    Db* db = ae::FindObjectOfType<Db>(true);
    GM* gm = GM::Instance.get();
    if (db && db->loadDbSuccess() && gm) ShowView(gm->aqViewIdx);
}

void AQCtrl::ShowView(int idx) {
    viewIdx = idx;
    if (GM* gm = GM::Instance.get()) gm->SetAQViewIdx(idx);
    if (_topTabs) _topTabs->ShowBtn(idx);
    if (_botViews) _botViews->ShowView(idx);
}
