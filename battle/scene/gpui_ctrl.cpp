#include "battle/scene/gpui_ctrl.h"

void GPUICtrl::ShowBtns() {
    if (btnCamera) btnCamera->depth = 10;
}

void GPUICtrl::HideBtns() {
    if (btnCamera) btnCamera->depth = -100;
}

void GPUICtrl::ShowTopBar() {}
void GPUICtrl::HideTopBar() {}
