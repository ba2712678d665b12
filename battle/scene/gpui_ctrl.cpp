#include "battle/scene/gpui_ctrl.h"

void GPUICtrl::ShowTopBar() {}
void GPUICtrl::HideTopBar() {}
void GPUICtrl::ShowBtns() {}
void GPUICtrl::HideBtns() {}
