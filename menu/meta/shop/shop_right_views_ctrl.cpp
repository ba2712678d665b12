/*
 * Hides the old view before showing the new one, so the same index again ends with its view shown.
 */
#include "menu/meta/shop/shop_right_views_ctrl.h"

void ShopRightViewsCtrl::ShowView(int idx) {
    const int n = static_cast<int>(views.size());
    if (idx < 0 || idx >= n) return;
    if (_viewIdx >= 0 && _viewIdx < n && views[_viewIdx]) views[_viewIdx]->SetActive(false);
    _viewIdx = idx;
    if (views[idx]) views[idx]->SetActive(true);
}
