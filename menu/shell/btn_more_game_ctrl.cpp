/*
 * A click goes straight to the current hub's OnMoreGame.
 */
#include "menu/shell/btn_more_game_ctrl.h"

#include "services/qb_interface.h"

void BtnMoreGameCtrl::OnClick() {
    if (QB_Interface* hub = QB_Interface::Current()) hub->OnMoreGame();
}
