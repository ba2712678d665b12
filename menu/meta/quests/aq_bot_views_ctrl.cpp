/*
 * Switches between the tab views, turning the old one off before the new one on, so that asking
 * for the current view again leaves it shown.
 */
#include "menu/meta/quests/aq_bot_views_ctrl.h"

void AQBotViewsCtrl::ShowView(int idx) {
    if (idx < 0 || idx >= static_cast<int>(views.size())) return;
    if (_viewIdx >= 0 && _viewIdx < static_cast<int>(views.size()) && views[_viewIdx]) views[_viewIdx]->SetActive(false);
    _viewIdx = idx;
    if (views[idx]) views[idx]->SetActive(true);
}
