/*
 * Each enable shows the next button and resets the map label, skipping whichever reference is
 * unset.
 */
#include "battle/scene/btns_nav_story_ctrl.h"

void BtnsNavStoryCtrl::OnEnable() {
    if (btnNext) btnNext->SetActive(true);
    if (txtMap) txtMap->text = "Map";
}
