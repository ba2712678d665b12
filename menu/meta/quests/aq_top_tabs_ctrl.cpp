/*
 * Moves the on look between tab buttons, old one off first, so choosing the current tab again
 * leaves it on.
 */
#include "menu/meta/quests/aq_top_tabs_ctrl.h"

void AQTopTabsCtrl::ShowBtn(int idx) {
    if (idx < 0 || idx >= static_cast<int>(btns.size())) return;
    if (_btnIdx >= 0 && _btnIdx < static_cast<int>(btns.size()) && btns[_btnIdx]) btns[_btnIdx]->SetOff();
    _btnIdx = idx;
    if (btns[idx]) btns[idx]->SetOn();
}
