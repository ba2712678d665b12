/*
 * Turns the old tab button off before the new one on, so asking for the same index again leaves it
 * on.
 */
#include "menu/meta/shop/shop_left_btns_ctrl.h"

void ShopLeftBtnsCtrl::ShowBtn(int idx) {
    const int n = static_cast<int>(btns.size());
    if (idx < 0 || idx >= n) return;
    if (_btnIdx >= 0 && _btnIdx < n && btns[_btnIdx]) btns[_btnIdx]->SetOff();
    _btnIdx = idx;
    if (btns[idx]) btns[idx]->SetOn();
}

void ShopLeftBtnsCtrl::SetOff() {
    for (auto& b : btns)
        if (b) b->SetOff();
}
