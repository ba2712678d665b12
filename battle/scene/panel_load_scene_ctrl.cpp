/*
 * Sets the loading bar to full in one step, if present.
 */
#include "battle/scene/panel_load_scene_ctrl.h"

void PanelLoadSceneCtrl::SimulateLoading() {
    if (loadingProgressor) loadingProgressor->value = 1;
}
