/*
 * Writes both texts, skipping a label that is not set.
 */
#include "menu/rewards/panel_notify_ctrl.h"

void PanelNotifyCtrl::Set(const std::string& h, const std::string& c) {
    if (header) header->text = h;
    if (content) content->text = c;
}
