/*
 * Passes a press on a tab to SelectModesCtrl, which answers by calling HideSelected on the old tab
 * and ShowSelected on the new one. A press therefore changes no look by itself.
 */
#include "menu/modes/selection/btn_mode_nav_ctrl.h"

#include "menu/modes/selection/select_modes_ctrl.h"

void BtnModeNavCtrl::OnSelected() {
    if (SelectModesCtrl* s = SelectModesCtrl::Instance.get()) s->ShowSelectedMode(btnId);
}

void BtnModeNavCtrl::ShowSelected() {
    if (selectedObj) selectedObj->SetActive(true);
    if (onImg) onImg->SetActive(true);
    if (offImg) offImg->SetActive(false);
    if (label) label->color = ae::Color::White();
}

void BtnModeNavCtrl::HideSelected() {
    if (selectedObj) selectedObj->SetActive(false);
    if (onImg) onImg->SetActive(false);
    if (offImg) offImg->SetActive(true);
    if (label) label->color = ae::Color::RGB(144, 144, 144);
}
